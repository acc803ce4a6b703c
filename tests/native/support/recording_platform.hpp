/*
 * A Platform whose calls finish at once on the calling thread: post runs the task there, pickers
 * and save dialogs answer as cancelled, message boxes answer with their OK label, and open_url and
 * reveal_in_folder record their argument and report success.
 */
#pragma once
// A platform that records what the host services ask of it (tests only).
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace brisalen::testing {

class RecordingPlatform final : public platform::Platform {
 public:
  // Arguments in call order, read by tests after the service under test has run.
  std::vector<std::string> opened;
  std::vector<std::string> revealed;

  void register_scheme(const std::string&, platform::SchemeHandler) override {}
  void add_user_script(std::string) override {}
  Result<int> run(const platform::AppIdentity&, const platform::WindowOptions&, const std::string&) override {
    return 0;
  }
  // Runs the task inline, so posted work is done before post returns and needs no event loop.
  void post(std::function<void()> fn) override { fn(); }
  void request_exit(int) override {}
  void pick_folder(const platform::FolderPickerOptions&,
                   std::function<void(std::optional<std::vector<std::string>>)> done) override {
    done(std::nullopt);
  }
  void save_file(const platform::SaveDialogOptions&, std::function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
  void message_box(const platform::MessageBoxOptions& options, std::function<void(std::string)> done) override {
    done(options.ok_label);
  }
  Status open_url(const std::string& url) override {
    opened.push_back(url);
    return ok_status();
  }
  void reveal_in_folder(const std::string& path, std::function<void(Status)> done) override {
    revealed.push_back(path);
    done(ok_status());
  }
};

}  // namespace brisalen::testing
