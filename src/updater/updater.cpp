/*
 * Runs the update flows as coroutines. check walks the endpoints for a manifest and picks a
 * package, download fetches and verifies it, and install hands verified bytes to install_package.
 * Each fetch and the install go through the runtime's blocking pool.
 */
#include "updater/updater.hpp"

#include <string_view>

#include "async/runtime.hpp"
#include "updater/endpoint.hpp"
#include "updater/package_signature.hpp"

namespace brisalen::updater {

namespace {

// Any 2xx status counts as success; check handles 204 separately.
bool is_success(int status) { return status >= 200 && status <= 299; }

// Built outside the coroutines: g++ 12 cannot brace-initialise these inside one.
FetchRequest manifest_request(std::string url) {
  return FetchRequest{std::move(url), {{"Accept", "application/json"}, {"User-Agent", kUserAgent}}};
}

FetchRequest package_request(std::string url) {
  return FetchRequest{std::move(url), {{"Accept", "application/octet-stream"}, {"User-Agent", kUserAgent}}};
}

std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Updater::Updater(UpdaterSettings settings, Fetch fetch, InstallEnvironment environment)
    : settings_(std::move(settings)), fetch_(std::move(fetch)), environment_(std::move(environment)) {}

async::Task<Result<FetchResponse>> Updater::get(FetchRequest request) {
  // Capturing request by reference holds because the job is awaited to completion while this
  // frame, which owns the request, is alive.
  auto job = [this, &request] { return fetch_(request); };
  co_return co_await async::runtime().blocking(job);
}

async::Task<Result<std::shared_ptr<FoundUpdate>>> Updater::check() {
  std::optional<Error> last_error;
  std::optional<Release> release;
  for (const auto& endpoint : settings_.endpoints) {
    std::string url = expand_endpoint(endpoint, settings_.current_version_text, settings_.target);
    if (auto allowed = check_transport(url, settings_.allow_insecure_transport); !allowed) {
      last_error = std::move(allowed).take_error();
      continue;
    }
    auto response = co_await get(manifest_request(url));
    if (!response) {
      last_error = std::move(response).take_error();
      continue;
    }
    // A 204 means the server has no update; it ends the search at once with none, even when later
    // endpoints exist.
    if (response->status == 204) co_return std::shared_ptr<FoundUpdate>{};
    // Other non-2xx answers move on and leave any earlier error in place; if none was recorded,
    // the generic failure below is returned.
    if (!is_success(response->status)) continue;
    auto parsed = parse_manifest(as_text(response->body));
    if (!parsed) {
      last_error = std::move(parsed).take_error();
      continue;
    }
    // A valid manifest clears errors from earlier endpoints, so the first valid one wins.
    last_error.reset();
    release = std::move(*parsed);
    break;
  }
  if (last_error) co_return std::move(*last_error);
  if (!release) co_return Error{"Could not fetch a valid release JSON from the remote"};

  // Only a strictly newer release is offered: never the running one, never a downgrade.
  if (!(release->version > settings_.current_version)) co_return std::shared_ptr<FoundUpdate>{};
  // Keys come most specific first; a Linux x86_64 target with unknown kind offers only
  // "linux-x86_64".
  auto package = choose_package(*release, platform_keys(settings_.target));
  if (!package) co_return std::move(package).take_error();
  auto found = std::make_shared<FoundUpdate>();
  found->release = std::move(*release);
  found->package = std::move(*package);
  co_return found;
}

async::Task<Result<std::shared_ptr<VerifiedPackage>>> Updater::download(std::shared_ptr<const FoundUpdate> update) {
  const std::string& url = update->package.url;
  if (auto allowed = check_transport(url, settings_.allow_insecure_transport); !allowed) {
    co_return std::move(allowed).take_error();
  }
  auto response = co_await get(package_request(url));
  if (!response) co_return std::move(response).take_error();
  if (!is_success(response->status)) {
    co_return Error{"Download request failed with status: " + status_text(response->status)};
  }
  if (auto verified =
          verify_package(response->body, update->package.signature, settings_.public_key, update->release.version);
      !verified) {
    co_return std::move(verified).take_error();
  }
  // Built with new because the constructor is private and only the friend Updater can reach it;
  // make_shared could not.
  co_return std::shared_ptr<VerifiedPackage>(new VerifiedPackage(std::move(response->body)));
}

async::Task<Status> Updater::install(std::shared_ptr<const VerifiedPackage> package, bool relaunch) {
  // package is captured by reference for the same reason as in get: the job finishes before the
  // coroutine frame goes.
  auto job = [this, &package, relaunch] {
    return install_package(package->bytes(), relaunch, settings_.target, environment_);
  };
  co_return co_await async::runtime().blocking(job);
}

}  // namespace brisalen::updater
