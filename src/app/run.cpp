#include "app/run.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/dispatch_command.hpp"
#include "base/fatal_report.hpp"
#include "base/system_error_text.hpp"
#include "host/application.hpp"
#include "host/services/services.hpp"
#include "net/http_client.hpp"
#include "platform/platform.hpp"

namespace brisalen {

namespace {

constexpr std::size_t kConfigStackSize = 8 * 1024 * 1024;
// Linux keeps 15 characters of a thread's name; reports use the full one.
constexpr const char* kConfigThreadName = "create-generated-configuration";
constexpr const char* kConfigThreadShortName = "gen-config";

struct ConfigJob {
  std::optional<AppContext> context;
  bool failed = false;
};

void* build_config(void* arg) {
  // Named here, first: named by the starting thread, it could run a while under the name it
  // inherited.
  pthread_setname_np(pthread_self(), kConfigThreadShortName);
  auto* job = static_cast<ConfigJob*>(arg);
  try {
    job->context.emplace(build_app_context());
  } catch (const std::exception& e) {
    report_fatal(kConfigThreadName, __FILE__, __LINE__, e.what());
    job->failed = true;
  } catch (...) {
    report_fatal(kConfigThreadName, __FILE__, __LINE__, "unknown error");
    job->failed = true;
  }
  return nullptr;
}

AppContext build_config_on_large_stack() {
  ConfigJob job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kConfigStackSize);
  pthread_t thread;
  int err = pthread_create(&thread, &attr, build_config, &job);
  pthread_attr_destroy(&attr);
  if (err != 0) {
    platform::fatal_exit("main", __FILE__, __LINE__,
                         "unable to create thread with 8MiB stack: " + system_error_text(err));
  }
  pthread_join(thread, nullptr);
  if (job.failed || !job.context) {
    std::fputs("the generated configuration failed during its creation\n", stderr);
    platform::exit_now(kFatalExitCode);
  }
  return std::move(*job.context);
}

bool automation_requested() {
  for (const auto& arg : platform::command_line_args())
    if (arg == "--automation") return true;
  return false;
}

}  // namespace

void run() {
  // One ImageMagick thread per conversion: the page runs one conversion per core, and with
  // ImageMagick's own threads on top the cores were oversubscribed (bench/conversion-width.md).
  // Set before any thread starts; a limit the user set stays.
  ::setenv("MAGICK_THREAD_LIMIT", "1", 0);
  net::init_process_networking();
  try {
    host::Builder builder;
    builder.add_service(host::make_opener_service());
    builder.add_service(host::make_dialog_service());
    builder.add_service(host::make_shell_service());
    builder.add_service(host::make_updater_service());
    builder.add_service(host::make_process_service());
    builder.dispatcher(dispatch_command);

    AppContext context = build_config_on_large_stack();

    platform::StartupOptions options;
    options.automation = automation_requested();
    auto app = builder.build(std::move(context), options);
    if (!app) platform::fatal_exit("main", __FILE__, __LINE__, "error while running the application: " + app.error());

    auto code = (*app)->run();
    if (!code) platform::fatal_exit("main", __FILE__, __LINE__, "Failed to setup app: " + code.error());
    platform::exit_now(*code);
  } catch (const std::exception& e) {
    platform::fatal_exit("main", __FILE__, __LINE__, std::string("error while running the application: ") + e.what());
  }
}

}  // namespace brisalen
