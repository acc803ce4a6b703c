// Dialogs run on the main thread and answer from their "response" signal: a nested loop
// (gtk_dialog_run) inside a request would run other requests inside it.
#include "platform/gtk/gtk_platform.hpp"

namespace brisalen::platform::gtk {

namespace {

// Connects the one "response" handler each dialog gets. The callback is moved to the heap and
// owned by the signal connection: GLib calls the destroy notify, which deletes it, when the
// handler is disconnected, as happens when the dialog is destroyed. The unary "+" turns each
// captureless lambda into the plain function pointer that G_CALLBACK and the notify need.
template <class F>
void on_response(GtkWidget* dialog, F callback) {
  auto* owned = new F(std::move(callback));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
        (*static_cast<F*>(data))(GTK_WIDGET(self), response);
      }),
      owned, +[](gpointer data, GClosure*) { delete static_cast<F*>(data); }, GConnectFlags(0));
}

}  // namespace

// `options.directory` picks folder selection over file opening, and with it the default title and
// the accept button's label.
void GtkPlatform::pick_folder(const FolderPickerOptions& options,
                              std::function<void(std::optional<std::vector<std::string>>)> done) {
  GtkFileChooserAction action =
      options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  const char* title = options.title ? options.title->c_str() : (options.directory ? "Select Folder" : "Open File");
  GtkWidget* dialog =
      gtk_file_chooser_dialog_new(title, GTK_WINDOW(window_), action, "_Cancel", GTK_RESPONSE_CANCEL,
                                  options.directory ? "_Select" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, options.multiple);
  // Local only, so every chosen entry comes back as a file-system path from
  // gtk_file_chooser_get_filenames.
  gtk_file_chooser_set_local_only(chooser, TRUE);
  // Without a folder of its own the picker would open on "Recent", where a typed path goes nowhere.
  gtk_file_chooser_set_current_folder(chooser, options.default_path ? options.default_path->c_str() : g_get_home_dir());
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  // Accept yields a vector, possibly empty; Cancel, closing the window or any other response
  // yields nothing.
  on_response(dialog, [done = std::move(done)](GtkWidget* self, gint response) {
    std::optional<std::vector<std::string>> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
      chosen.emplace();
      // The list and its strings belong to gstring_list_ptr; each name is copied into `chosen`
      // before the list is freed.
      gstring_list_ptr names(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(self)));
      for (GSList* it = names.get(); it != nullptr; it = it->next) chosen->emplace_back(static_cast<char*>(it->data));
    }
    // The dialog is gone before `done` runs, so the caller sees it closed when it is answered.
    gtk_widget_destroy(self);
    done(std::move(chosen));
  });
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_widget_show(dialog);
}

void GtkPlatform::save_file(const SaveDialogOptions& options, std::function<void(std::optional<std::string>)> done) {
  const char* title = options.title ? options.title->c_str() : "Save File";
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title, GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  // Choosing an existing file first asks whether to replace it; only a confirmed name reaches the
  // response handler as ACCEPT.
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  if (options.default_path) gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(dialog), options.default_path->c_str());
  on_response(dialog, [done = std::move(done)](GtkWidget* self, gint response) {
    std::optional<std::string> path;
    if (response == GTK_RESPONSE_ACCEPT) {
      // A null filename leaves `path` empty, the same answer as a cancel.
      if (gchar_ptr name{gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(self))}) path = name.get();
    }
    gtk_widget_destroy(self);
    done(std::move(path));
  });
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_widget_show(dialog);
}

void GtkPlatform::message_box(const MessageBoxOptions& options, std::function<void(std::string)> done) {
  // "%s" keeps a "%" in the message from being read as a format directive. GTK_MESSAGE_OTHER shows
  // no icon, and GTK_BUTTONS_NONE leaves the buttons to the calls below.
  GtkWidget* dialog = gtk_message_dialog_new(
      GTK_WINDOW(window_), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
  if (options.cancel_label)
    gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label->c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label.c_str(), GTK_RESPONSE_OK);
  // Enter chooses OK.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  // Closing the box is not OK: it answers the cancel label (or "Cancel" when there is none).
  std::string ok = options.ok_label;
  std::string cancel = options.cancel_label.value_or("Cancel");
  // The labels are copied into the callback because `options` is only borrowed and the answer
  // comes later. Every response other than OK, the window's close included, answers `cancel`.
  on_response(dialog, [done = std::move(done), ok, cancel](GtkWidget* self, gint response) {
    gtk_widget_destroy(self);
    done(response == GTK_RESPONSE_OK ? ok : cancel);
  });
  gtk_widget_show_all(dialog);
}

}  // namespace brisalen::platform::gtk
