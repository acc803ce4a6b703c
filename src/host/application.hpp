#pragma once
// The web-view application host: services and a dispatcher are registered on a builder,
// which then builds the application from the compiled configuration.
#include <memory>
#include <vector>

#include "base/result.hpp"
#include "host/app_context.hpp"
#include "host/command_router.hpp"
#include "host/service.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

class Application {
 public:
  Application(AppContext context, std::vector<std::unique_ptr<Service>> services, Dispatcher dispatcher,
              std::unique_ptr<platform::Platform> platform);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates the window and runs the event loop; the exit code, or why the window could
  // not be made.
  Result<int> run();

 private:
  friend class Builder;
  Status setup();
  AppContext context_;
  std::vector<std::unique_ptr<Service>> services_;
  std::unique_ptr<platform::Platform> platform_;
  CommandRouter router_;
};

class Builder {
 public:
  Builder& add_service(std::unique_ptr<Service> service);
  Builder& dispatcher(Dispatcher dispatcher);
  // Creates the platform, registers the schemes and initialises every service.
  Result<std::unique_ptr<Application>> build(AppContext context, platform::StartupOptions options);

 private:
  std::vector<std::unique_ptr<Service>> services_;
  Dispatcher dispatcher_;
};

}  // namespace brisalen::host
