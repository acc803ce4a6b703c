#pragma once
// Reading a whole file into memory, and opening one for reading without waiting: the one way
// every layer does either.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "base/bytes.hpp"
#include "base/file_descriptor.hpp"
#include "base/result.hpp"

namespace brisalen {

// The most a page may have read whole from a local file (read_local_file, asset://).
inline constexpr std::uint64_t kLocalFileLimit = std::uint64_t{1} << 30;

// The file's bytes, or the system error text ("No such file or directory (os error 2)").
// Blocking: off the main thread and the workers, call it from the blocking pool. A file
// larger than memory throws std::bad_alloc or std::length_error.
Result<Bytes> read_whole_file(const std::string& path);

// The same for a file named by the page: only a regular file (links followed) of at most
// `limit` bytes is read, and the refusal comes before anything is allocated. Opening never
// waits, so a FIFO without a writer cannot hold the caller; a device, a FIFO or a socket
// fails with "not a regular file (a named pipe)" and the like, a directory with the
// system's text, a longer file with "larger than 1 GiB (N bytes)".
Result<Bytes> read_regular_file(const std::string& path, std::uint64_t limit);

// A file opened for reading, with what fstat says of it. Opening never waits (a FIFO without
// a writer cannot hold the caller); a folder fails with the system's text, as a read of it would.
struct OpenedFile {
  FileDescriptor file;
  struct stat info {};
};
Result<OpenedFile> open_without_waiting(const std::string& path);

}  // namespace brisalen
