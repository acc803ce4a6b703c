// Native dialogs: the folder (or file) picker, the save dialog and the message box.
#include "host/args.hpp"
#include "host/services/services.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace {

// An unset cancel means the message box shows a single button.
struct MessageButtons {
  std::string ok;
  std::optional<std::string> cancel;
};

// buttons: absent → "Ok"; "Ok", "OkCancel", "YesNo", "YesNoCancel"; {"OkCustom": label};
// {"OkCancelCustom": [ok, cancel]}; {"YesNoCancelCustom": [yes, no, cancel]} keeps yes/cancel.
MessageButtons buttons_of(const ArgumentReader& args) {
  // Each malformed form falls back to a single "Ok". For example,
  // {"OkCancelCustom":["Send","Back"]} gives ok "Send" and cancel "Back", and a one-element array
  // gives "Ok".
  const Json* found = args.value("buttons");
  if (found == nullptr) return {"Ok", std::nullopt};
  const Json& b = *found;
  if (b.is_string()) {
    auto kind = b.get<std::string>();
    if (kind == "OkCancel") return {"Ok", "Cancel"};
    if (kind == "YesNo") return {"Yes", "No"};
    if (kind == "YesNoCancel") return {"Yes", "Cancel"};
    // Any string other than these three, including "Ok" itself, gives a single "Ok".
    return {"Ok", std::nullopt};
  }
  if (b.is_object()) {
    if (auto ok = b.find("OkCustom"); ok != b.end() && ok->is_string()) return {ok->get<std::string>(), std::nullopt};
    if (auto pair = b.find("OkCancelCustom");
        pair != b.end() && pair->is_array() && pair->size() >= 2 && (*pair)[0].is_string() && (*pair)[1].is_string()) {
      return {(*pair)[0].get<std::string>(), (*pair)[1].get<std::string>()};
    }
    // Only the first and third elements must be strings, so ["A", 5, "C"] still gives ok "A" and
    // cancel "C"; the middle one is never read.
    if (auto three = b.find("YesNoCancelCustom"); three != b.end() && three->is_array() && three->size() >= 3 &&
                                                  (*three)[0].is_string() && (*three)[2].is_string()) {
      return {(*three)[0].get<std::string>(), (*three)[2].get<std::string>()};
    }
  }
  return {"Ok", std::nullopt};
}

class DialogService final : public Service {
 public:
  std::string_view name() const override { return "dialog"; }
  Status setup(ServiceEnv& env) override {
    // setup must run before handle, because each handler dereferences platform_.
    platform_ = &env.platform;
    return ok_status();
  }

  void handle(std::string_view command, Request request) override {
    // The handlers read their arguments before they let go of the request.
    if (command == "open") return open(request);
    if (command == "save") return save(request);
    if (command == "message") return message(request);
    request.responder.reject_text(unknown_command(name(), command));
  }

 private:
  // The pickers take their settings from an "options" object, or from the arguments themselves.
  void open(const Request& request) {
    const ArgumentReader options = ArgumentReader(request).nested_or_self("options");
    platform::FolderPickerOptions picker;
    picker.title = options.text("title");
    picker.default_path = options.text("defaultPath");
    picker.directory = options.flag("directory");
    picker.multiple = options.flag("multiple");
    // It is copied out because picker is a local that may be gone when the callback runs.
    bool multiple = picker.multiple;
    platform_->pick_folder(picker, [responder = request.responder, multiple](auto chosen) mutable {
      // A cancelled dialog or an empty selection resolves null; with multiple off, only the first
      // path is sent, even if the platform returned several, and with it on, two paths give
      // ["a","b"].
      if (!chosen || chosen->empty()) return responder.resolve(nullptr);
      if (!multiple) return responder.resolve(chosen->front());
      Json list = Json::array();
      for (auto& path : *chosen) list.push_back(path);
      responder.resolve(list);
    });
  }

  void save(const Request& request) {
    const ArgumentReader options = ArgumentReader(request).nested_or_self("options");
    platform::SaveDialogOptions dialog;
    dialog.title = options.text("title");
    dialog.default_path = options.text("defaultPath");
    platform_->save_file(dialog, [responder = request.responder](std::optional<std::string> path) mutable {
      // A cancelled save resolves null rather than rejecting.
      if (!path) return responder.resolve(nullptr);
      responder.resolve(*path);
    });
  }

  void message(const Request& request) {
    const ArgumentReader args(request);
    platform::MessageBoxOptions box;
    // A missing message or title is shown as empty text.
    box.message = args.text("message").value_or("");
    box.title = args.text("title").value_or("");
    auto buttons = buttons_of(args);
    box.ok_label = buttons.ok;
    box.cancel_label = buttons.cancel;
    platform_->message_box(box,
                           [responder = request.responder](std::string label) mutable { responder.resolve(label); });
  }

  platform::Platform* platform_ = nullptr;
};

}  // namespace

std::unique_ptr<Service> make_dialog_service() { return std::make_unique<DialogService>(); }

}  // namespace brisalen::host
