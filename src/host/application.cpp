/*
 * Wires the host together. The builder collects services and a dispatcher, and build creates the
 * platform and an Application. setup then registers the app, ipc and asset schemes and sets up
 * each service, and run opens the first configured window. router_ is declared last, so it is
 * built from context_ and services_ after they were moved into their members.
 */
#include "host/application.hpp"

#include "host/schemes.hpp"

namespace brisalen::host {

Application::Application(AppContext context, std::vector<std::unique_ptr<Service>> services, Dispatcher dispatcher,
                         std::unique_ptr<platform::Platform> platform)
    : context_(std::move(context)),
      services_(std::move(services)),
      platform_(std::move(platform)),
      router_(context_, services_, std::move(dispatcher)) {}

Status Application::setup() {
  // The handlers capture this, so they rely on the Application keeping one address; it cannot be
  // copied and build hands it out in a unique_ptr.
  platform_->register_scheme("app", [this](platform::SchemeRequest request, platform::SchemeReply reply) {
    serve_app_request(context_, std::move(request), std::move(reply));
  });
  platform_->register_scheme("ipc", [this](platform::SchemeRequest request, platform::SchemeReply reply) {
    serve_ipc_request(router_, std::move(request), std::move(reply));
  });
  platform_->register_scheme("asset", [this](platform::SchemeRequest request, platform::SchemeReply reply) {
    serve_asset_request(context_, std::move(request), std::move(reply));
  });

  ServiceEnv env{context_, *platform_};
  for (auto& service : services_) {
    // Services are set up in registration order; the first failure stops the rest, and its text is
    // prefixed with the service name.
    if (auto status = service->setup(env); !status) {
      return Error{std::string(service->name()) + ": " + status.error()};
    }
    // A service's page scripts are added only after that service's own setup succeeds.
    for (auto& script : service->page_scripts()) platform_->add_user_script(std::move(script));
  }
  return ok_status();
}

Result<int> Application::run() {
  // Only the first configured window is opened; an empty list is refused before the platform is
  // touched.
  if (context_.windows.empty()) return Error{"the configuration names no window"};
  const platform::WindowOptions& window = context_.windows.front();
  platform::AppIdentity identity;
  identity.identifier = context_.package.identifier;
  identity.name = context_.package.package_name;
  identity.version_major = context_.package.semver.major;
  identity.version_minor = context_.package.semver.minor;
  identity.version_patch = context_.package.semver.patch;
  identity.icon_png = context_.window_icon_png;
  // The start address is kAppOrigin, a slash, and the first window's url.
  return platform_->run(identity, window, std::string(kAppOrigin) + "/" + window.url);
}

Builder& Builder::add_service(std::unique_ptr<Service> service) {
  // build moves the collected services and dispatcher out, so a second build on the same Builder
  // starts with none.
  services_.push_back(std::move(service));
  return *this;
}

Builder& Builder::dispatcher(Dispatcher dispatcher) {
  dispatcher_ = std::move(dispatcher);
  return *this;
}

Result<std::unique_ptr<Application>> Builder::build(AppContext context, platform::StartupOptions options) {
  // The configuration's fixed runtime folder replaces whatever the caller put in options.
  options.fixed_runtime_path = context.bundle.fixed_runtime_path;
  auto platform = platform::create_platform(options);
  if (!platform) return std::move(platform).take_error();
  auto app = std::make_unique<Application>(std::move(context), std::move(services_), std::move(dispatcher_),
                                           std::move(*platform));
  // On a setup failure the Application is destroyed here and only the error is returned.
  if (auto status = app->setup(); !status) return std::move(status).take_error();
  return app;
}

}  // namespace brisalen::host
