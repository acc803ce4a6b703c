#include "commands/files/listing.hpp"

#include <dirent.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "base/c_string.hpp"
#include "base/system_error_text.hpp"
#include "base/utf8.hpp"
#include "commands/files/file_entry.hpp"
#include "commands/files/files.hpp"
#include "commands/files/path_join.hpp"
#include "commands/files/photo_names.hpp"

namespace brisalen::commands {

namespace {

constexpr int kMaxFailedSteps = 16;  // in a row

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool is_directory_following_links(const std::string& path) {
  if (holds_nul(path)) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Result<Json> list_local_photos(const std::string& folder) {
  if (!is_directory_following_links(folder)) return make_error(fmt::format("Not a directory: {}", folder));

  DirHandle dir(::opendir(folder.c_str()));
  if (!dir) return make_error(fmt::format("Failed to read directory: {}", system_error_text(errno)));
  return list_entries(folder, [&dir] { return ::readdir(dir.get()); });
}

Result<Json> list_entries(const std::string& folder, const DirectoryStep& next) {
  std::vector<FileEntry> entries;
  int failed_steps = 0;
  for (;;) {
    // readdir answers null both at the end and for a failed step; only errno tells them apart.
    errno = 0;
    const dirent* item = next();
    if (item == nullptr) {
      if (errno == 0) break;
      // A failed read leaves the stream where it was, so trying the step again loses nothing;
      // one that keeps failing would otherwise be answered as a whole listing.
      if (++failed_steps < kMaxFailedSteps) continue;
      return make_error(fmt::format("Failed to read directory: {}", system_error_text(errno)));
    }
    failed_steps = 0;
    const std::string_view raw_name = item->d_name;
    if (raw_name == "." || raw_name == "..") continue;

    std::string path = join_path(folder, raw_name);
    // Every entry's metadata is read, even one the filters below would skip.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      return make_error(fmt::format("Failed to read metadata: {}", system_error_text(errno)));
    }

    std::string name = is_valid_utf8(raw_name) ? std::string(raw_name) : std::string();
    if (!name.empty() && name.front() == '.') continue;

    if (S_ISDIR(info.st_mode)) {
      entries.push_back({std::move(name), to_valid_utf8(path), 0, true});
    } else if (has_photo_extension(name)) {
      entries.push_back({std::move(name), to_valid_utf8(path), static_cast<std::uint64_t>(info.st_size), false});
    }
  }

  sort_file_entries(entries);
  Json listing = Json::array();
  for (const FileEntry& entry : entries) listing.push_back(to_json(entry));
  return listing;
}

}  // namespace brisalen::commands
