#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brisalen::net {

// The charset of an answer's Content-Type by Fetch's rules ("extract a MIME type", then
// the MIME type's "charset" parameter), given every Content-Type value of the answer in
// order: values are combined and split at commas outside quotes, a value that does not
// parse as type/subtype is passed over, a later MIME type wins, and a later one of the
// same essence without a charset keeps the earlier charset. Parameters without "=" and
// text after a quoted value are ignored; the first parameter of a name counts. Nothing
// when no value gives a MIME type, or it has no charset.
std::optional<std::string> charset_parameter(std::span<const std::string> content_type_values);
std::optional<std::string> charset_parameter(std::string_view content_type);

}  // namespace brisalen::net
