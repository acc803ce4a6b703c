/*
 * Decides whether bytes and strings are HTTP tokens, the check used for methods, header names and
 * MIME type and subtype names.
 */
#pragma once
// HTTP tokens (RFC 9110 "tchar"): header names, media types and their parameter names.
#include <string_view>

namespace brisalen::net {

constexpr bool is_token_char(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~': return true;
    default: return false;
  }
}

// An empty string is never a token, and any byte from 0x80 up fails, since only ASCII letters,
// digits and the listed symbols pass.
constexpr bool is_token(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!is_token_char(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace brisalen::net
