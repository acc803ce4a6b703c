#pragma once
// %XX sequences, as request paths and host names carry them.
#include <string>
#include <string_view>

namespace brisalen {

// 0-15 for a hexadecimal digit of either case; -1 for anything else.
int hex_digit_value(char c);

// Decodes every %XX with two hexadecimal digits once; a malformed sequence stays as it is.
std::string percent_decode(std::string_view text);

}  // namespace brisalen
