#include "base/system_error_text.hpp"

#include <fmt/format.h>

#include <cstring>

namespace brisalen {

namespace {

// strerror_r comes in two flavours; overloads pick whichever this C library declares.
[[maybe_unused]] const char* message_of(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* message_of(const char* result, const char*) { return result; }

}  // namespace

std::string system_error_text(int errnum) {
  char buffer[256] = {};
  const char* message = message_of(strerror_r(errnum, buffer, sizeof buffer), buffer);
  if (message == nullptr || *message == '\0') return fmt::format("Unknown error {} (os error {})", errnum, errnum);
  return fmt::format("{} (os error {})", message, errnum);
}

}  // namespace brisalen
