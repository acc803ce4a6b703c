/*
 * Starts the GTK/WebKit backend and runs the single window it shows. run() works in a fixed order:
 * it takes the page's origin, then builds a web context whose data, cookies and caches persist in
 * per-app folders and installs the registered schemes (and automation when asked), then builds the
 * window with its web view, loads the address and blocks in gtk_main until request_exit. Schemes
 * and user scripts are read only during run(), so register_scheme and add_user_script must be
 * called before it. post() queues work for the main loop, and run_guarded wraps every entry from
 * GLib.
 */
#include "platform/gtk/gtk_platform.hpp"

#include <exception>
#include <string>

#include "platform/web_view_runtime.hpp"

namespace brisalen::platform {

// gtk_init_check returns false instead of exiting; the error names the DISPLAY tried, or "(none)"
// when it is unset.
Result<std::unique_ptr<Platform>> create_platform(const StartupOptions& options) {
  // gtk_init would exit(1) without a display; a failed start must be a fatal report instead.
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    return Error{std::string("failed to initialize GTK: cannot open display ") + (display ? display : "(none)")};
  }
  // A fixed runtime path is applied before the platform exists; its failure is returned as it is.
  if (options.fixed_runtime_path) {
    if (auto status = use_fixed_web_view_runtime(*options.fixed_runtime_path); !status) {
      return std::move(status).take_error();
    }
  }
  return std::unique_ptr<Platform>(std::make_unique<gtk::GtkPlatform>(options));
}

}  // namespace brisalen::platform

namespace brisalen::platform::gtk {

namespace {

using application_info_ptr = glib_ptr<WebKitApplicationInfo, webkit_application_info_unref>;
using user_script_ptr = glib_ptr<WebKitUserScript, webkit_user_script_unref>;

}  // namespace

GtkPlatform::~GtkPlatform() = default;

void GtkPlatform::register_scheme(const std::string& scheme, SchemeHandler handler) {
  // A second registration for the same scheme replaces the first. install_scheme later keeps the
  // address of this map value; std::map keeps that address fixed while other schemes are added.
  schemes_[scheme] = RegisteredScheme{std::move(handler), this};
}

void GtkPlatform::add_user_script(std::string source) { scripts_.push_back(std::move(source)); }

Status GtkPlatform::create_web_context(const AppIdentity& app) {
  // Local storage, cookies and caches live in the identifier's folders, so they survive a restart.
  std::string data_dir = std::string(g_get_user_data_dir()) + "/" + app.identifier;
  std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + app.identifier;
  gobject_ptr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  if (!data) return Error{"the web view's data manager could not be created"};
  web_context_ = gobject_ptr<WebKitWebContext>(webkit_web_context_new_with_website_data_manager(data.get()));
  if (!web_context_) return Error{"the web view's context could not be created"};

  WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(data.get());
  // Cookies are accepted from every site, third parties included.
  webkit_cookie_manager_set_accept_policy(cookies, WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
  std::string cookie_file = data_dir + "/cookies.sqlite";
  // The folder must exist before SQLite can create the cookie file in it; 0700 keeps it to the
  // owning user.
  g_mkdir_with_parents(data_dir.c_str(), 0700);
  webkit_cookie_manager_set_persistent_storage(cookies, cookie_file.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  // Schemes can only be installed once the context exists, so this comes after it is created.
  install_schemes();
  if (options_.automation) install_automation(app);
  return ok_status();
}

void GtkPlatform::install_schemes() {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_.get());
  for (auto& [scheme, registered] : schemes_) {
    // Each custom scheme counts as a secure origin and may be the target of CORS requests.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    install_scheme(web_context_.get(), scheme, &registered);
  }
}

void GtkPlatform::install_automation(const AppIdentity& app) {
  webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
  struct Info {
    GtkPlatform* self;
    AppIdentity app;
  };
  // App data is copied because `app` is only borrowed; `info` lives as long as the signal handler,
  // whose destroy notify deletes it.
  auto* info = new Info{this, app};
  g_signal_connect_data(
      web_context_.get(), "automation-started",
      G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
        auto* info = static_cast<Info*>(data);
        application_info_ptr app(webkit_application_info_new());
        webkit_application_info_set_name(app.get(), info->app.name.c_str());
        webkit_application_info_set_version(app.get(), info->app.version_major, info->app.version_minor,
                                            info->app.version_patch);
        webkit_automation_session_set_application_info(session, app.get());
        g_signal_connect(session, "create-web-view",
                         G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                           // Every automation session is given the one existing view; it is null
                           // until create_window has set it.
                           return static_cast<GtkPlatform*>(self)->view_;
                         }),
                         info->self);
      }),
      info, +[](gpointer data, GClosure*) { delete static_cast<Info*>(data); }, GConnectFlags(0));
}

Status GtkPlatform::create_window(const AppIdentity& app, const WindowOptions& config) {
  gobject_ptr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  for (const auto& source : scripts_) {
    // Each script runs in the top frame only, before any of the page's own scripts.
    user_script_ptr script(webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), script.get());
  }
  // The view is a floating widget: the window's container takes it over below.
  GtkWidget* view_widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(),
                                                   "user-content-manager", content.get(), "is-controlled-by-automation",
                                                   options_.automation ? TRUE : FALSE, nullptr));
  if (view_widget == nullptr) return Error{"the web view could not be created"};
  view_ = WEBKIT_WEB_VIEW(view_widget);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  // JavaScript is on unless the window options turn it off; the developer tools are always off.
  webkit_settings_set_enable_javascript(settings, config.javascript_disabled ? FALSE : TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) return Error{"the window could not be created"};
  apply_window_options(GTK_WINDOW(window_), config, app.icon_png);
  // The minimum size is applied to the view only when both dimensions are given.
  if (config.min_width && config.min_height)
    gtk_widget_set_size_request(view_widget, *config.min_width, *config.min_height);
  gtk_container_add(GTK_CONTAINER(window_), view_widget);

  if (!config.zoom_hotkeys_enabled) keep_zoom_keys_from_page(window_);
  // Receives the address of `page_origin_`, so run() must fill that member before this is called.
  keep_navigation_in_app(view_, &page_origin_);
  follow_page_title(GTK_WINDOW(window_), view_, config.title);
  // Dropped files are the host's: the page has no drop target and must not navigate away.
  if (config.drag_drop_enabled) gtk_drag_dest_unset(view_widget);

  g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     static_cast<GtkPlatform*>(self)->request_exit(0);
                     // TRUE stops GTK from destroying the window itself; closing it instead quits
                     // the main loop with code 0.
                     return TRUE;
                   }),
                   this);
  // A WebDriver session ends by closing the view.
  g_signal_connect(view_, "close",
                   G_CALLBACK(+[](WebKitWebView*, gpointer self) { static_cast<GtkPlatform*>(self)->request_exit(0); }),
                   this);

  // An invisible window is never shown here, and focus is asked for only when the window is shown.
  if (config.visible) {
    gtk_widget_show_all(window_);
    if (config.focus) gtk_window_present(GTK_WINDOW(window_));
  }
  return ok_status();
}

Result<int> GtkPlatform::run(const AppIdentity& app, const WindowOptions& window, const std::string& url) {
  // Computed first because create_window hands a pointer to this member to keep_navigation_in_app.
  // The context must come before the window, which is built on it.
  page_origin_ = origin_of(url.c_str());
  if (auto status = create_web_context(app); !status) return std::move(status).take_error();
  if (auto status = create_window(app, window); !status) return std::move(status).take_error();
  webkit_web_view_load_uri(view_, url.c_str());
  // Blocks until request_exit calls gtk_main_quit; the code set there is returned.
  gtk_main();
  return exit_code_;
}

void run_guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    // Exceptions that are not std::exception get the fixed text "unknown exception".
    fatal_exit("main", __FILE__, __LINE__, e.what());
  } catch (...) {
    fatal_exit("main", __FILE__, __LINE__, "unknown exception");
  }
}

void GtkPlatform::post(std::function<void()> fn) {
  // The job is heap-owned by the idle source: it runs once at default priority (G_SOURCE_REMOVE)
  // and the destroy notify deletes it. g_idle_add_full may be called from any thread, and the job
  // runs on the main loop.
  auto* job = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer data) -> gboolean {
        run_guarded(*static_cast<std::function<void()>*>(data));
        return G_SOURCE_REMOVE;
      },
      job, +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void GtkPlatform::request_exit(int code) {
  // The code is stored before quitting, so run() returns it; a later call overwrites an earlier
  // one.
  exit_code_ = code;
  gtk_main_quit();
}

Status GtkPlatform::open_url(const std::string& url) {
  GError* raw = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw);
  gerror_ptr error(raw);
  // The GError's message is copied into the Error while `error` still owns it.
  if (!launched) return Error{error ? error->message : "no handler for the address"};
  return ok_status();
}

}  // namespace brisalen::platform::gtk
