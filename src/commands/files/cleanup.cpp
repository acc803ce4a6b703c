#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

#include "base/c_string.hpp"
#include "base/system_error_text.hpp"
#include "commands/files/files.hpp"
#include "commands/files/path_join.hpp"

namespace brisalen::commands {

Result<Json> cleanup_conversions(const std::string& folder) {
  // "/x/victim\0" joined with "webp" reaches the system as "/x/victim": the photo folder.
  if (holds_nul(folder)) return make_error(fmt::format("Failed to delete the webp folder: {}", system_error_text(EINVAL)));
  const std::string conversions = join_path(folder, "webp");
  struct stat info {};
  if (::stat(conversions.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Json(nullptr);

  // remove_all never follows links: a `webp` that is a link goes, its target stays.
  std::error_code failure;
  std::filesystem::remove_all(conversions, failure);
  if (failure) return make_error(fmt::format("Failed to delete the webp folder: {}", system_error_text(failure.value())));
  return Json(nullptr);
}

}  // namespace brisalen::commands
