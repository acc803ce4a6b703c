/*
 * Creates a folder along with any missing folders above it, climbing toward the root only when
 * mkdir reports ENOENT, and answers errno values rather than text. Both this and path_exists
 * refuse a path holding a NUL, because its C string would stop short of the name.
 */
#include "commands/convert/folder_tree.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "base/c_string.hpp"

namespace brisalen::commands {

namespace {

bool is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "a/b//" → "a"; "/a" → "/"; "a" → "" (the current folder, which exists).
std::string parent_of(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  // A bare name has no parent to build, so the empty text means the current folder.
  if (slash == std::string_view::npos) return {};
  std::string_view parent = path.substr(0, slash);
  while (parent.size() > 1 && parent.back() == '/') parent.remove_suffix(1);
  return std::string(parent.empty() ? std::string_view("/") : parent);
}

}  // namespace

bool path_exists(const std::string& path) {
  struct stat info {};
  return !holds_nul(path) && ::stat(path.c_str(), &info) == 0;
}

int make_folder_tree(const std::string& path) {
  if (holds_nul(path)) return EINVAL;
  if (path.empty()) return 0;
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  int failure = errno;
  if (failure == ENOENT) {
    const std::string parent = parent_of(path);
    // For "/" the parent is "/" again, so recursing would never end; the ENOENT is answered
    // instead.
    if (parent == path) return failure;
    // mkdir makes only the last component, so the whole parent chain is built first and mkdir is
    // then tried once more.
    if (const int parent_failure = make_folder_tree(parent); parent_failure != 0) return parent_failure;
    if (::mkdir(path.c_str(), 0777) == 0) return 0;
    failure = errno;
  }
  // Made meanwhile by someone else, or there already: fine when it is a folder.
  if (is_directory(path)) return 0;
  return failure;
}

}  // namespace brisalen::commands
