// Ends or restarts the application.
#include "host/args.hpp"
#include "host/services/services.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace {

class ProcessService final : public Service {
 public:
  std::string_view name() const override { return "process"; }
  Status setup(ServiceEnv&) override { return ok_status(); }

  void handle(std::string_view command, Request request) override {
    // The exit code comes from "code", with 0 as the fallback given to integer_or.
    if (command == "exit") platform::exit_now(ArgumentReader(request).integer_or("code", 0));
    // The restart status becomes the answer: null on success, its error text otherwise.
    if (command == "restart") return request.responder.answer(platform::restart());
    request.responder.reject_text(unknown_command(name(), command));
  }
};

}  // namespace

std::unique_ptr<Service> make_process_service() { return std::make_unique<ProcessService>(); }

}  // namespace brisalen::host
