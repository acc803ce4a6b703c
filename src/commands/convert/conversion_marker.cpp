#include "commands/convert/conversion_marker.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/c_string.hpp"
#include "base/file_descriptor.hpp"
#include "commands/convert/conversion_layout.hpp"
#include "commands/convert/folder_tree.hpp"

namespace brisalen::commands {

namespace {

// A link planted at the marker's name is refused, never written through.
FileDescriptor open_marker(const std::string& output_dir) {
  return FileDescriptor(
      ::open(conversion_marker_path(output_dir).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644));
}

}  // namespace

int make_marked_conversion_folder(const std::string& output_dir) {
  if (const int failure = make_folder_tree(webp_folder(output_dir)); failure != 0) return failure;
  return open_marker(output_dir).valid() ? 0 : errno;
}

int record_conversion_output(const std::string& output_dir, std::string_view line) {
  if (holds_nul(output_dir) || line.find('\n') != std::string_view::npos) return EINVAL;
  const FileDescriptor marker = open_marker(output_dir);
  if (!marker.valid()) return errno;
  std::string text(line);
  text.push_back('\n');
  const ssize_t written = ::write(marker.get(), text.data(), text.size());
  if (written < 0) return errno;
  // A short write to a regular file means the disk is full.
  return static_cast<std::size_t>(written) == text.size() ? 0 : ENOSPC;
}

}  // namespace brisalen::commands
