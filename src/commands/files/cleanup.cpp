#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "base/c_string.hpp"
#include "base/file_descriptor.hpp"
#include "base/system_error_text.hpp"
#include "commands/convert/conversion_layout.hpp"
#include "commands/files/files.hpp"

namespace brisalen::commands {

namespace {

Result<Json> failed(std::string_view reason) {
  return make_error(fmt::format("Failed to delete the webp folder: {}", reason));
}

Result<Json> failed(int error) { return failed(system_error_text(error)); }

// The marker's text, or none when there is no marker (nothing of the folder is ours then).
// A link at the marker's name is not ours either: it is refused, never read through.
Result<std::optional<std::string>> read_marker(int conversion_folder) {
  const std::string marker_name(kConversionMarkerName);
  FileDescriptor marker(::openat(conversion_folder, marker_name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!marker.valid()) {
    if (errno == ENOENT) return std::optional<std::string>();
    return Error{system_error_text(errno)};
  }
  std::string text;
  std::array<char, 16 * 1024> buffer;
  for (;;) {
    const ssize_t got = ::read(marker.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error{system_error_text(errno)};
    if (got == 0) return std::optional<std::string>(std::move(text));
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

// Removes a file (or a link: never what it points at) named directly in `folder`; one
// already gone is fine, a folder under that name is left alone. 0 or errno.
int remove_listed(int folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return 0;
  if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) return errno;
  return 0;
}

// Removes a folder only when it is empty: one still holding anything, or gone, or no
// folder, stays as it is. 0 or errno.
int remove_if_empty(int parent, const char* name) {
  if (::unlinkat(parent, name, AT_REMOVEDIR) == 0) return 0;
  switch (errno) {
    case ENOENT:
    case ENOTEMPTY:
    case EEXIST:
    case ENOTDIR: return 0;
    default: return errno;
  }
}

}  // namespace

Result<Json> cleanup_conversions(const std::string& folder) {
  // "/x/victim\0" joined with the conversion folder's name reaches the system as "/x/victim":
  // the photo folder.
  if (holds_nul(folder)) return failed(EINVAL);
  const std::string conversions = webp_folder(folder);
  struct stat info {};
  if (::stat(conversions.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Json(nullptr);

  // Every removal goes through the folder's descriptor by a bare name, so no listed line can
  // reach outside the conversion folder or its thumbnail folder.
  FileDescriptor conversion_folder(::open(conversions.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!conversion_folder.valid()) return failed(errno);
  auto marker = read_marker(conversion_folder.get());
  if (!marker) return failed(marker.error());
  if (!marker->has_value()) return Json(nullptr);

  const std::string thumbnails_name(kThumbnailFolderName);
  std::optional<FileDescriptor> thumbnails;
  for (const ListedFile& file : listed_files(**marker)) {
    int in = conversion_folder.get();
    if (file.in_thumbnail_folder) {
      if (!thumbnails) {
        thumbnails.emplace(::openat(conversion_folder.get(), thumbnails_name.c_str(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Gone, or not a folder of ours (a file, a link): nothing in it to remove.
        if (!thumbnails->valid() && errno != ENOENT && errno != ENOTDIR && errno != ELOOP) return failed(errno);
      }
      if (!thumbnails->valid()) continue;
      in = thumbnails->get();
    }
    if (const int failure = remove_listed(in, file.name); failure != 0) return failed(failure);
  }

  if (const int failure = remove_listed(conversion_folder.get(), std::string(kConversionMarkerName)); failure != 0) {
    return failed(failure);
  }
  if (const int failure = remove_if_empty(conversion_folder.get(), thumbnails_name.c_str()); failure != 0) {
    return failed(failure);
  }
  // A conversion folder that is a link stays: the link is not ours, only what was written through it.
  struct stat own {};
  if (::lstat(conversions.c_str(), &own) == 0 && S_ISDIR(own.st_mode)) {
    if (const int failure = remove_if_empty(AT_FDCWD, conversions.c_str()); failure != 0) return failed(failure);
  }
  return Json(nullptr);
}

}  // namespace brisalen::commands
