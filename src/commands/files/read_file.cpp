#include <fmt/format.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "base/system_error_text.hpp"
#include "base/whole_file.hpp"
#include "commands/files/files.hpp"

namespace brisalen::commands {

namespace {

Error read_failure(std::string_view reason) { return make_error(fmt::format("Failed to read file: {}", reason)); }

}  // namespace

Result<Bytes> read_local_file(const std::string& path) {
  try {
    auto bytes = read_regular_file(path, kLocalFileLimit);
    if (!bytes) return read_failure(bytes.error());
    return bytes;
  } catch (const std::bad_alloc&) {
    // A file within the limit that still does not fit fails the one call, not the program.
    return read_failure(system_error_text(ENOMEM));
  } catch (const std::length_error&) {
    return read_failure(system_error_text(ENOMEM));
  }
}

}  // namespace brisalen::commands
