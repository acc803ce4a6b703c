/*
 * Exposes the updater to the page. handle maps a command name to a Command and spawns run_command
 * on the async runtime, so the answer comes later. Found updates and verified packages are stored
 * in the shared ResourceTable, and the page gets their ids. Later download and install requests
 * name those objects with "rid". configure, run from setup, must have created updater_ before any
 * command runs.
 */
#include "host/services/updater_service.hpp"

#include <fmt/format.h>

#include "async/runtime.hpp"
#include "host/args.hpp"
#include "host/services/services.hpp"
#include "updater/system_environment.hpp"

namespace brisalen::host {

namespace {

using updater::FoundUpdate;
using updater::Updater;
using updater::VerifiedPackage;

// `restartAfterInstall`: the relaunch flag, on unless the page turns it off.
Result<bool> relaunch_flag(const Request& request) {
  // An error from optional_bool passes through. A present value is kept, and an absent key becomes
  // true.
  return ArgumentReader(request).optional_bool("restartAfterInstall").transform([](std::optional<bool> flag) {
    return flag.value_or(true);
  });
}

template <class T>
Result<std::shared_ptr<T>> resource_arg(const Request& request, const ResourceTable& resources) {
  // A missing or non-integer "rid" and a failed lookup of type T both come back as the error.
  return ArgumentReader(request).i32("rid").and_then([&](ResourceId rid) { return resources.get<T>(rid); });
}

// The update object, or null when no newer release is offered.
async::Task<Result<Json>> run_check(std::shared_ptr<Updater> updater, std::shared_ptr<ResourceTable> resources) {
  // The updater and the table are held by shared_ptr, so they stay alive across this suspension.
  auto found = co_await updater->check();
  co_return std::move(found).transform([&](std::shared_ptr<FoundUpdate> update) {
    // When no update is offered, nothing is added to the table.
    if (!update) return Json(nullptr);
    return update_object(resources->add(update), updater->settings().current_version_text, *update);
  });
}

// The id of the verified package.
async::Task<Result<ResourceId>> run_download(std::shared_ptr<Updater> updater, std::shared_ptr<ResourceTable> resources,
                                             Request request) {
  auto update = resource_arg<FoundUpdate>(request, *resources);
  // A bad rid ends the request before any download starts.
  if (!update) co_return std::move(update).take_error();
  auto package = co_await updater->download(*update);
  co_return std::move(package).transform(
      [&](std::shared_ptr<VerifiedPackage> verified) { return resources->add(std::move(verified)); });
}

// Where installing returns (Linux), the page is answered and asks whether to restart; a
// started Windows installer has ended the process before this.
async::Task<Status> run_install(std::shared_ptr<Updater> updater, std::shared_ptr<ResourceTable> resources,
                                Request request) {
  auto package = resource_arg<VerifiedPackage>(request, *resources);
  if (!package) co_return std::move(package).take_error();
  auto relaunch = relaunch_flag(request);
  // Both arguments are checked before install, so a bad flag never starts an installer.
  if (!relaunch) co_return std::move(relaunch).take_error();
  co_return co_await updater->install(*package, *relaunch);
}

async::Task<Status> run_download_and_install(std::shared_ptr<Updater> updater, std::shared_ptr<ResourceTable> resources,
                                             Request request) {
  auto update = resource_arg<FoundUpdate>(request, *resources);
  if (!update) co_return std::move(update).take_error();
  // The flag is read before the download, so a bad flag costs no download; the package itself is
  // never added to the table.
  auto relaunch = relaunch_flag(request);
  if (!relaunch) co_return std::move(relaunch).take_error();
  auto package = co_await updater->download(*update);
  if (!package) co_return std::move(package).take_error();
  co_return co_await updater->install(*package, *relaunch);
}

enum class Command { Check, Download, Install, DownloadAndInstall };

// Every command answers once; whatever escapes becomes the rejection text.
async::Task<void> run_command(Command command, std::shared_ptr<Updater> updater,
                              std::shared_ptr<ResourceTable> resources, Request request) {
  // A copy is taken first because the request is moved into the helpers below, and the catch
  // handler still needs a way to answer.
  Responder responder = request.responder;
  try {
    switch (command) {
      case Command::Check: responder.answer(co_await run_check(std::move(updater), std::move(resources))); break;
      case Command::Download:
        responder.answer(co_await run_download(std::move(updater), std::move(resources), std::move(request)));
        break;
      case Command::Install:
        responder.answer(co_await run_install(std::move(updater), std::move(resources), std::move(request)));
        break;
      case Command::DownloadAndInstall:
        responder.answer(
            co_await run_download_and_install(std::move(updater), std::move(resources), std::move(request)));
        break;
    }
  } catch (...) {
    responder.reject_text(async::describe_current_exception());
  }
}

}  // namespace

Json update_object(ResourceId rid, const std::string& current_version, const FoundUpdate& update) {
  const updater::Release& release = update.release;
  return Json{{"rid", rid},
              {"currentVersion", current_version},
              {"version", release.version_text},
              {"date", release.date ? Json(*release.date) : Json(nullptr)},
              {"body", release.notes ? Json(*release.notes) : Json(nullptr)},
              {"rawJson", release.raw}};
}

UpdaterService::UpdaterService(std::shared_ptr<ResourceTable> resources, updater::UpdateTarget target,
                               updater::Fetch fetch, updater::InstallEnvironment environment)
    : resources_(std::move(resources)),
      target_(std::move(target)),
      fetch_(std::move(fetch)),
      environment_(std::move(environment)) {}

Status UpdaterService::setup(ServiceEnv& env) { return configure(env.context); }

Status UpdaterService::configure(const AppContext& context) {
  updater::UpdaterSettings settings;
  settings.endpoints = context.updater.endpoints;
  settings.public_key = context.updater.pubkey;
  settings.allow_insecure_transport = context.updater.allow_insecure_transport;
  settings.current_version_text = context.package.version;
  settings.current_version = context.package.semver;
  settings.target = target_;
  // Each call builds a new Updater and replaces the previous one; fetch_ and environment_ are
  // copied in, and the service keeps its own.
  updater_ = std::make_shared<Updater>(std::move(settings), fetch_, environment_);
  return ok_status();
}

void UpdaterService::handle(std::string_view command, Request request) {
  // Reached when configure has not run.
  if (!updater_) {
    request.responder.reject_text("the updater is not configured");
    return;
  }
  std::optional<Command> known;
  if (command == "check") known = Command::Check;
  if (command == "download") known = Command::Download;
  if (command == "install") known = Command::Install;
  if (command == "download_and_install") known = Command::DownloadAndInstall;
  if (!known) {
    request.responder.reject_text(unknown_command(name(), command));
    return;
  }
  // The request is moved into the task, and handle returns before the answer is sent.
  async::runtime().spawn(run_command(*known, updater_, resources_, std::move(request)));
}

std::unique_ptr<Service> make_updater_service() {
  return std::make_unique<UpdaterService>(process_resources(), updater::this_build_target(), updater::system_fetch(),
                                          updater::system_install_environment());
}

}  // namespace brisalen::host
