/*
 * Gives a test a private folder, made by mkdtemp under the system temp folder, and deletes that
 * folder with everything in it when the object goes out of scope. The helpers join a relative name
 * onto the folder with a slash, then create a file, a folder or a symlink at that path. Copying is
 * deleted, so only one object ever removes a given tree.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace brisalen::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brisalen-photos-XXXXXX").string();
    // mkdtemp rewrites the six X characters in place, so pattern holds the real folder name
    // afterwards; on failure the test is marked failed but construction carries on.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload swallows failures, so the destructor never throws even if the folder
    // is already gone.
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file (making its folder) and answers its path.
  std::string write(const std::string& name, const std::string& content = "") const {
    const std::string file = *this / name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  std::string make_folder(const std::string& name) const {
    const std::string folder = *this / name;
    std::filesystem::create_directories(folder);
    return folder;
  }
  void link(const std::string& target, const std::string& name) const {
    std::filesystem::create_symlink(target, *this / name);
  }

 private:
  std::string path_;
};

inline bool exists_no_follow(const std::string& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a dangling symlink still counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace brisalen::testing
