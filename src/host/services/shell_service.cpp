// The shell opens web and mail addresses only: the page must never launch local files or
// programs through it.
#include <fmt/format.h>

#include "base/c_string.hpp"
#include "host/args.hpp"
#include "host/services/services.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace {

// Sits on the page body, so it runs before the opener's window listener.
constexpr const char* kShellClickScript = R"JS((function () {
  function attach() {
    document.body.addEventListener('click', function (event) {
      var link = event.target && event.target.closest ? event.target.closest('a') : null;
      if (!link || link.target !== '_blank') return;
      if (!/^(https?:\/\/|mailto:|tel:)/.test(link.href)) return;
      event.preventDefault();
      fetch('ipc://localhost/' + encodeURIComponent('plugin:shell|open'), {
        method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ path: link.href })
      });
    });
  }
  if (document.body) attach(); else document.addEventListener('DOMContentLoaded', attach);
})();)JS";

bool openable(std::string_view address) {
  if (holds_nul(address)) return false;  // the system would see only the text before it
  return address.starts_with("http://") || address.starts_with("https://") || address.starts_with("mailto:") ||
         address.starts_with("tel:");
}

class ShellService final : public Service {
 public:
  std::string_view name() const override { return "shell"; }
  std::vector<std::string> page_scripts() const override { return {kShellClickScript}; }
  Status setup(ServiceEnv& env) override {
    platform_ = &env.platform;
    return ok_status();
  }

  void handle(std::string_view command, Request request) override {
    if (command == "open") {
      auto address = ArgumentReader(request).string("path");
      return request.responder.answer(std::move(address).and_then([&](std::string path) -> Status {
        if (!openable(path)) {
          return Error{fmt::format("Not allowed to open {}: only http, https, mailto and tel addresses", path)};
        }
        return platform_->open_url(path);
      }));
    }
    if (command == "execute") {
      // No program is in the shell's scope: nothing may be run.
      std::string program = ArgumentReader(request).text("program").value_or("");
      return request.responder.reject_text(
          fmt::format("program {} is not allowed by the shell scope", program.empty() ? "(none)" : program));
    }
    request.responder.reject_text(unknown_command(name(), command));
  }

 private:
  platform::Platform* platform_ = nullptr;
};

}  // namespace

std::unique_ptr<Service> make_shell_service() { return std::make_unique<ShellService>(); }

}  // namespace brisalen::host
