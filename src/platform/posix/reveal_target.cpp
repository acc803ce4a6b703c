/*
 * Turns a path into the folder to show and, when it exists, the item to select there. A relative
 * path is first made absolute against the current directory, and the path is then split at its
 * last slash.
 */
#include "platform/reveal_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/c_string.hpp"
#include "base/system_error_text.hpp"

namespace brisalen::platform {

Result<RevealTarget> reveal_target(const std::string& path) {
  if (holds_nul(path)) return Error{system_error_text(EINVAL)};
  std::string item = path;
  if (!item.starts_with('/')) {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return Error{system_error_text(errno)};
    item = std::string(cwd) + "/" + item;
  }
  while (item.size() > 1 && item.back() == '/') item.pop_back();
  const std::size_t slash = item.rfind('/');
  if (item == "/" || slash == std::string::npos) return Error{"the item has no folder"};

  // A slash at index 0 means the item sits in the root: "/etc" gives folder "/".
  RevealTarget target{slash == 0 ? "/" : item.substr(0, slash), std::nullopt};
  struct stat info {};
  if (::stat(target.folder.c_str(), &info) != 0) return Error{system_error_text(errno)};
  if (!S_ISDIR(info.st_mode)) return Error{system_error_text(ENOTDIR)};
  // lstat counts a symlink as existing even when its target is missing.
  if (::lstat(item.c_str(), &info) == 0) target.item = std::move(item);
  return target;
}

}  // namespace brisalen::platform
