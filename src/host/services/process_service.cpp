// Ends or restarts the application.
#include "host/services/services.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace {

class ProcessService final : public Service {
 public:
  std::string_view name() const override { return "process"; }
  Status setup(ServiceEnv&) override { return ok_status(); }

  void handle(std::string_view command, Request request) override {
    const Json& args = argument_object(request);
    if (command == "exit") {
      int code = args.contains("code") && args["code"].is_number_integer() ? args["code"].get<int>() : 0;
      platform::exit_now(code);
    }
    if (command == "restart") {
      auto started = platform::start_program(platform::executable_path(), platform::command_line_args());
      if (!started) return request.responder.reject_text(started.error());
      platform::exit_now(0);
    }
    request.responder.reject_text(unknown_command(name(), command));
  }
};

}  // namespace

std::unique_ptr<Service> make_process_service() { return std::make_unique<ProcessService>(); }

}  // namespace brisalen::host
