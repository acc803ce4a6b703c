#pragma once
// Checks RFC 3339 date-times ("2024-05-01T12:30:00Z", "2024-05-01T12:30:00.5+02:00").
#include <string_view>

#include "base/result.hpp"

namespace brisalen::updater {

// The error is the reason the text is not one.
Status check_rfc3339(std::string_view text);

}  // namespace brisalen::updater
