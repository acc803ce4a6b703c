/*
 * Reserves a unique pair of temporary files for one rotation and fills the input with the
 * downloaded bytes. The process id and a random token form a prefix, and both files are created
 * with O_EXCL. A name already taken for either file starts a new attempt with a fresh token, up to
 * 16 times.
 */
#include "commands/upload/rotation_temp_files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <random>

#include "base/system_error_text.hpp"
#include "base/temp_folder.hpp"
#include "base/whole_write.hpp"

namespace brisalen::commands {

namespace {

std::string random_token() {
  std::random_device device;
  // Two random_device draws, each padded to at least eight hex digits, make up the token.
  return fmt::format("{:08x}{:08x}", device(), device());
}

bool is_plain_extension(const std::string& ext) {
  // The cast to unsigned char keeps bytes above 127 valid arguments to isalnum.
  for (unsigned char c : ext) {
    if (!std::isalnum(c)) return false;
  }
  return true;
}

int create_exclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

}  // namespace

Result<RotationTempFiles> create_rotation_temp_files(const std::string& ext, std::span<const std::uint8_t> downloaded) {
  const std::string local_ext = is_plain_extension(ext) ? ext : std::string("webp");
  std::string dir = temp_folder();
  // The separator is added only when missing, so "/tmp" and "/tmp/" both lead to
  // "/tmp/brisalen-rot-...".
  if (dir.back() != '/') dir += '/';
  const auto pid = static_cast<long>(::getpid());

  // A name already taken (by chance, or planted by someone else) is skipped, never reused.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string prefix = fmt::format("{}brisalen-rot-{}-{}", dir, pid, random_token());
    RotationTempFiles files{prefix + "-in." + local_ext, prefix + "-out." + local_ext};
    const int input = create_exclusive(files.input_path);
    if (input < 0) {
      if (errno == EEXIST) continue;
      return Error{system_error_text(errno)};
    }
    const int output = create_exclusive(files.output_path);
    if (output < 0) {
      // errno is saved first because the close and unlink below can overwrite it.
      const int error = errno;
      ::close(input);
      ::unlink(files.input_path.c_str());
      // The input just created was already removed above, so a retry leaves no file behind.
      if (error == EEXIST) continue;
      return Error{system_error_text(error)};
    }
    ::close(output);
    int error = write_whole(input, downloaded) ? 0 : errno;
    // A close failure is reported only when the write succeeded, so the first error is the one
    // returned.
    if (::close(input) != 0 && error == 0) error = errno;
    if (error != 0) {
      ::unlink(files.output_path.c_str());
      return Error{system_error_text(error)};
    }
    return files;
  }
  // Sixteen taken prefixes in a row end with the text of EEXIST.
  return Error{system_error_text(EEXIST)};
}

void remove_rotation_temp_files(const RotationTempFiles& files) {
  ::unlink(files.input_path.c_str());
  ::unlink(files.output_path.c_str());
}

}  // namespace brisalen::commands
