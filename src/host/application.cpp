#include "host/application.hpp"

#include <cstdlib>

#include "host/schemes.hpp"

namespace brisalen::host {

Application::Application(AppContext context, std::vector<std::unique_ptr<Service>> services, Dispatcher dispatcher,
                         std::unique_ptr<platform::Platform> platform)
    : context_(std::move(context)),
      services_(std::move(services)),
      platform_(std::move(platform)),
      router_(context_, services_, std::move(dispatcher)) {}

Status Application::setup() {
  // A fixed web-view runtime is the only case that points the process at a folder of ours.
  if (context_.bundle.fixed_runtime_path) {
    std::string exe = platform::executable_path();
    auto slash = exe.rfind('/');
    if (slash != std::string::npos) {
      std::string folder = exe.substr(0, slash) + "/" + *context_.bundle.fixed_runtime_path;
      if (setenv("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", folder.c_str(), 1) != 0) {
        return Error{"the environment variable WEBVIEW2_BROWSER_EXECUTABLE_FOLDER could not be set"};
      }
    }
  }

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
    if (auto status = service->setup(env); !status) {
      return Error{std::string(service->name()) + ": " + status.error()};
    }
    for (auto& script : service->page_scripts()) platform_->add_user_script(std::move(script));
  }
  return ok_status();
}

Result<int> Application::run() {
  if (context_.windows.empty()) return Error{"the configuration names no window"};
  const WindowConfig& window = context_.windows.front();
  return platform_->run(context_, window, std::string(kAppOrigin) + "/" + window.url);
}

Builder& Builder::add_service(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
  return *this;
}

Builder& Builder::dispatcher(Dispatcher dispatcher) {
  dispatcher_ = std::move(dispatcher);
  return *this;
}

Result<std::unique_ptr<Application>> Builder::build(AppContext context, const platform::StartupOptions& options) {
  auto platform = platform::create_platform(options);
  if (!platform) return std::move(platform).take_error();
  auto app = std::make_unique<Application>(std::move(context), std::move(services_), std::move(dispatcher_),
                                           std::move(*platform));
  if (auto status = app->setup(); !status) return std::move(status).take_error();
  return app;
}

}  // namespace brisalen::host
