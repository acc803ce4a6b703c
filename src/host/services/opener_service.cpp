// Opens addresses with the system's default handler, within the opener's global scope.
#include <fmt/format.h>

#include "base/c_string.hpp"
#include "host/acl.hpp"
#include "host/args.hpp"
#include "host/services/services.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace {

// A link click opened in a new window (or with Ctrl/Shift) goes to the system's handler.
constexpr const char* kOpenerClickScript = R"JS((function () {
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var link = event.target && event.target.closest ? event.target.closest('a') : null;
    if (!link || !link.href) return;
    if (!(link.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
    var address;
    try { address = new URL(link.href, window.location.href); } catch (e) { return; }
    if (['http:', 'https:', 'mailto:', 'tel:'].indexOf(address.protocol) < 0) return;
    event.preventDefault();
    fetch('ipc://localhost/' + encodeURIComponent('plugin:opener|open_url'), {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ url: address.href })
    });
  });
})();)JS";

class OpenerService final : public Service {
 public:
  std::string_view name() const override { return "opener"; }
  // The page script sends new-window link clicks to open_url, so they pass the same scope check as
  // calls made from the page.
  std::vector<std::string> page_scripts() const override { return {kOpenerClickScript}; }
  Status setup(ServiceEnv& env) override {
    platform_ = &env.platform;
    // This points into the context's permissions, so the AppContext must outlive the service.
    scope_ = &env.context.permissions.opener_scope;
    return ok_status();
  }

  void handle(std::string_view command, Request request) override {
    if (command == "open_url") {
      auto url = ArgumentReader(request).string("url");
      // An error reading "url" passes through and_then unchanged and becomes the rejection; only a
      // present string is checked and opened.
      return request.responder.answer(std::move(url).and_then([&](std::string address) -> Status {
        // A NUL would hand the system only the text before it ("http://x\0file:///etc/passwd").
        if (holds_nul(address) || !matches_any(*scope_, address)) {
          return Error{fmt::format("Not allowed to open url {}", address)};
        }
        return platform_->open_url(address);
      }));
    }
    if (command == "reveal_item_in_dir") {
      auto path = ArgumentReader(request).string("path");
      // A missing or non-string path is rejected with the reader's text; otherwise the answer
      // waits for the platform's callback.
      if (!path) return request.responder.reject_text(path.error());
      platform_->reveal_in_folder(
          *path, [responder = request.responder](Status shown) mutable { responder.answer(std::move(shown)); });
      return;
    }
    // Commands other than open_url and reveal_item_in_dir reach this line.
    request.responder.reject_text(unknown_command(name(), command));
  }

 private:
  platform::Platform* platform_ = nullptr;
  const std::vector<std::string>* scope_ = nullptr;
};

}  // namespace

std::unique_ptr<Service> make_opener_service() { return std::make_unique<OpenerService>(); }

}  // namespace brisalen::host
