#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/platform.hpp"

namespace brisalen::platform::gtk {

class GtkPlatform;

// A scheme's handler and the platform whose main loop its answers return to.
struct RegisteredScheme {
  SchemeHandler handler;
  GtkPlatform* platform;
};

class GtkPlatform final : public Platform {
 public:
  explicit GtkPlatform(const StartupOptions& options) : options_(options) {}
  ~GtkPlatform() override;

  void register_scheme(const std::string& scheme, SchemeHandler handler) override;
  void add_user_script(std::string source) override;
  Result<int> run(const AppIdentity& app, const WindowOptions& window, const std::string& url) override;
  void post(std::function<void()> fn) override;
  void request_exit(int code) override;
  void pick_folder(const FolderPickerOptions& options,
                   std::function<void(std::optional<std::vector<std::string>>)> done) override;
  void save_file(const SaveDialogOptions& options, std::function<void(std::optional<std::string>)> done) override;
  void message_box(const MessageBoxOptions& options, std::function<void(std::string)> done) override;
  Status open_url(const std::string& url) override;
  void reveal_in_folder(const std::string& path, std::function<void(Status)> done) override;

 private:
  Status create_web_context(const AppIdentity& app);
  Status create_window(const AppIdentity& app, const WindowOptions& window);
  void install_schemes();
  void install_automation(const AppIdentity& app);

  StartupOptions options_;
  std::map<std::string, RegisteredScheme> schemes_;
  std::vector<std::string> scripts_;
  gobject_ptr<WebKitWebContext> web_context_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::string page_origin_;  // the origin of the page the window loads: the only one it shows
  int exit_code_ = 0;
};

// Every call from GLib into our code goes through here: nothing may unwind through GLib,
// so an escaping exception is a fatal report (exit code 101).
void run_guarded(const std::function<void()>& work);

// Pieces kept in their own files.
void install_scheme(WebKitWebContext* context, const std::string& scheme, RegisteredScheme* registered);
void apply_window_options(GtkWindow* window, const WindowOptions& options, std::span<const unsigned char> icon_png);
void keep_zoom_keys_from_page(GtkWidget* window);
void keep_navigation_in_app(WebKitWebView* view, const std::string* page_origin);
// The window's title is the page's title; a page without one leaves `fallback`.
void follow_page_title(GtkWindow* window, WebKitWebView* view, std::string fallback);
// "scheme://host[:port]" of an address (GUri); empty when it has no host.
std::string origin_of(const char* uri);

}  // namespace brisalen::platform::gtk
