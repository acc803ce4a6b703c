#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace brisalen::net {

// The "charset" parameter of a Content-Type value ("text/plain; charset=\"latin1\"" gives
// latin1). Nothing when the value holds anything but printable ASCII and tabs, does not
// parse as type/subtype with name=value parameters, or has no charset.
std::optional<std::string> charset_parameter(std::string_view content_type);

}  // namespace brisalen::net
