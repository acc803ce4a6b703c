// Revealing an item: its folder is shown with the item selected by the file manager's
// standard D-Bus interface (org.freedesktop.FileManager1) where one answers; else the
// folder is opened by the application that opens folders. Nothing else is ever launched.
#include <memory>

#include "platform/gtk/gtk_platform.hpp"
#include "platform/reveal_target.hpp"

namespace brisalen::platform::gtk {

namespace {

struct Reveal {
  RevealTarget target;
  std::function<void(Status)> done;
};

void open_as_folder(std::unique_ptr<Reveal> reveal) {
  // By the folder type, not by the path's content: the handler is one that opens folders.
  gobject_ptr<GAppInfo> app(g_app_info_get_default_for_type("inode/directory", FALSE));
  if (!app) return reveal->done(Error{"no application opens folders"});
  gobject_ptr<GFile> folder(g_file_new_for_path(reveal->target.folder.c_str()));
  GList files{folder.get(), nullptr, nullptr};
  GError* raw = nullptr;
  const bool launched = g_app_info_launch(app.get(), &files, nullptr, &raw);
  gerror_ptr error(raw);
  reveal->done(launched ? ok_status() : Status(Error{error ? error->message : "the folder could not be opened"}));
}

void on_shown(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Reveal> reveal(static_cast<Reveal*>(data));
  run_guarded([&] {
    GError* raw = nullptr;
    glib_ptr<GVariant, g_variant_unref> answer(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &raw));
    gerror_ptr error(raw);
    if (answer) return reveal->done(ok_status());
    open_as_folder(std::move(reveal));
  });
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Reveal> reveal(static_cast<Reveal*>(data));
  run_guarded([&] {
    GError* raw = nullptr;
    gobject_ptr<GDBusConnection> bus(g_bus_get_finish(result, &raw));
    gerror_ptr error(raw);
    if (!bus) return open_as_folder(std::move(reveal));
    const std::string& shown = reveal->target.item ? *reveal->target.item : reveal->target.folder;
    gobject_ptr<GFile> file(g_file_new_for_path(shown.c_str()));
    gchar_ptr uri(g_file_get_uri(file.get()));
    const gchar* uris[] = {uri.get(), nullptr};
    GVariant* arguments = g_variant_new("(^ass)", uris, "");
    g_dbus_connection_call(bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                           "org.freedesktop.FileManager1", reveal->target.item ? "ShowItems" : "ShowFolders", arguments,
                           nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, on_shown, reveal.release());
  });
}

}  // namespace

void GtkPlatform::reveal_in_folder(const std::string& path, std::function<void(Status)> done) {
  auto target = reveal_target(path);
  if (!target) return done(std::move(target).take_error());
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, new Reveal{std::move(target).value(), std::move(done)});
}

}  // namespace brisalen::platform::gtk
