#pragma once
// What the host needs of the platform: one window with a web view, custom schemes,
// main-thread dispatch, dialogs, opening addresses, starting programs and restarting.
// One backend per platform (src/platform/gtk/ here); nothing above this line sees its
// headers. The platform knows base and nothing of the host.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.hpp"
#include "base/result.hpp"
#include "platform/window_options.hpp"

namespace brisalen::platform {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct SchemeRequest {
  std::string uri;           // the whole address as the web view gives it
  std::string path;          // its path part, still percent-encoded
  std::string method;        // "GET", "POST", ...
  std::string origin;        // the request's Origin header; empty when absent
  std::string page_origin;   // the origin of the page in the web view that asked; empty when unknown
  std::string content_type;  // the request's Content-Type header; empty when absent
  Bytes body;
};

struct SchemeResponse {
  int status = 200;
  std::string content_type;
  HeaderList headers;
  Bytes body;
};

// Answers a scheme request once; may be called from any thread.
using SchemeReply = std::function<void(SchemeResponse)>;
// Called on the main thread for every request of the scheme.
using SchemeHandler = std::function<void(SchemeRequest, SchemeReply)>;

struct FolderPickerOptions {
  std::optional<std::string> title;
  std::optional<std::string> default_path;
  bool directory = true;  // false: pick a file
  bool multiple = false;
};

struct SaveDialogOptions {
  std::optional<std::string> title;
  std::optional<std::string> default_path;
};

struct MessageBoxOptions {
  std::string title;
  std::string message;
  std::string ok_label;
  std::optional<std::string> cancel_label;  // none: one button
};

struct StartupOptions {
  bool automation = false;  // let WebKitWebDriver drive the window
  // A web-view runtime shipped in this folder (relative to the program's own) instead of
  // the installed one.
  std::optional<std::string> fixed_runtime_path;
};

// Who the application is, as far as the platform must know: the identifier names its
// data and cache folders; name and version are what WebDriver reports; the icon is the
// window's.
struct AppIdentity {
  std::string identifier;
  std::string name;
  std::uint64_t version_major = 0;
  std::uint64_t version_minor = 0;
  std::uint64_t version_patch = 0;
  std::span<const unsigned char> icon_png;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Before run(): schemes and the scripts added to every page.
  virtual void register_scheme(const std::string& scheme, SchemeHandler handler) = 0;
  virtual void add_user_script(std::string source) = 0;

  // Creates the window from its options and loads `url` in it. Runs the event loop until
  // an exit is requested; returns the exit code. A window that cannot be made is reported
  // through the error (the caller makes it fatal).
  virtual Result<int> run(const AppIdentity& app, const WindowOptions& window, const std::string& url) = 0;

  // Thread-safe: runs fn on the main thread.
  virtual void post(std::function<void()> fn) = 0;
  // Ends the event loop; run() returns the code. Main thread.
  virtual void request_exit(int code) = 0;

  // Dialogs: main thread; the callback runs on the main thread once.
  virtual void pick_folder(const FolderPickerOptions& options,
                           std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
  virtual void save_file(const SaveDialogOptions& options, std::function<void(std::optional<std::string>)> done) = 0;
  // Answers the label of the button pressed; closing the box answers the cancel label.
  virtual void message_box(const MessageBoxOptions& options, std::function<void(std::string)> done) = 0;

  // The system's default handler for an address (browser, mail client).
  virtual Status open_url(const std::string& url) = 0;
  // Shows an item's folder, the item selected when it exists; never opens the item itself
  // (see reveal_target.hpp). Main thread; `done` runs on the main thread once.
  virtual void reveal_in_folder(const std::string& path, std::function<void(Status)> done) = 0;
};

// Creates the platform backend: a failure (no display) is fatal for the caller.
Result<std::unique_ptr<Platform>> create_platform(const StartupOptions& options);

// Process facilities (no window needed). Temporary files go to base's temp_folder().
long process_id();
// The program's file as it was when first asked (start-up asks early).
std::string executable_path();
std::vector<std::string> command_line_args();  // the program's own arguments, without argv[0]
// Starts a program detached, without a shell; arguments are passed one by one.
Status start_program(const std::string& program, const std::vector<std::string>& args);
// Starts a program the way the desktop shell's "open" does (detached, no shell
// interpretation of the arguments); the error is the shell's failure text.
Status shell_open(const std::string& program, const std::vector<std::string>& args);
// Starts this program again with its own arguments and ends this process; returns only
// when the new one could not be started.
Status restart();
// Flushes the standard streams and ends the process at once: no destructor waits for work.
[[noreturn]] void exit_now(int code);
// Writes the fatal report (base/fatal_report.hpp) and ends the process with kFatalExitCode.
[[noreturn]] void fatal_exit(std::string_view thread, std::string_view file, int line, std::string_view message);

}  // namespace brisalen::platform
