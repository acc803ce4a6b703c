#pragma once
// UTF-8 with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed
// subsequence: the rule of browsers' decoders, and the one the JSON writer applies to
// answers, so a text made valid here passes through an answer unchanged.
#include <string>
#include <string_view>

namespace brisalen {

std::string to_valid_utf8(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);

// Appends one code point (at most U+10FFFF) in UTF-8.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace brisalen
