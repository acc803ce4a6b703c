#pragma once
#include <string_view>

#include "host/json.hpp"

namespace brisalen::commands {

// Valid exactly when the one replacing decoder leaves the bytes unchanged.
inline bool is_valid_utf8(std::string_view bytes) { return to_valid_utf8(bytes) == bytes; }

}  // namespace brisalen::commands
