#include "updater/program_replacement.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/file_descriptor.hpp"
#include "base/system_error_text.hpp"
#include "base/whole_write.hpp"

namespace brisalen::updater {

namespace {

Status failure(int error) { return Error{"Failed to install the update: " + system_error_text(error)}; }

// Makes the rename itself survive a power cut; the program is in place whatever this answers.
void flush_folder(const std::string& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

Status replace_program(std::span<const std::uint8_t> program, const std::string& program_path) {
  if (program_path.empty()) return Error{"Failed to install the update: the program's own file is not known"};
  const std::string folder = std::filesystem::path(program_path).parent_path().string();

  // Same folder, so the rename below is one step on one file system.
  std::string staged = program_path + ".update-XXXXXX";
  const int fd = ::mkostemp(staged.data(), O_CLOEXEC);
  if (fd < 0) {
    return Error{fmt::format("Failed to install the update: the program's folder {} cannot be written: {}", folder,
                             system_error_text(errno))};
  }
  int error = 0;
  if (!write_whole(fd, program) || ::fchmod(fd, 0755) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(staged.c_str(), program_path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(staged.c_str());
    return failure(error);
  }
  flush_folder(folder);
  return ok_status();
}

}  // namespace brisalen::updater
