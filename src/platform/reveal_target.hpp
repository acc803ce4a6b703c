#pragma once
// What revealing an item may show: only ever a folder. The opener's rule is that local
// paths are not opened, so "/x/page.html/anything" must not reach a handler that would
// open page.html: a path whose containing folder is not a folder is refused.
#include <optional>
#include <string>

#include "base/result.hpp"

namespace brisalen::platform {

struct RevealTarget {
  std::string folder;               // the containing folder, absolute
  std::optional<std::string> item;  // the item, absolute, when it exists: shown selected
};

// Refuses a path holding a NUL, one with no containing folder ("/"), and one whose
// containing folder cannot be read or is not a folder, with the system's text.
Result<RevealTarget> reveal_target(const std::string& path);

}  // namespace brisalen::platform
