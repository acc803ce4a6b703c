/*
 * Decodes UTF-8 with one state machine, walk_utf8, which both the repairing copy and the validity
 * check drive through callbacks. to_valid_utf8 re-encodes each accepted code point with
 * append_utf8 and adds one U+FFFD per error. is_valid_utf8 answers false from its error callback,
 * so the walk stops at the first error.
 */
#include "base/utf8.hpp"

#include <cstdint>

namespace brisalen {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Walks the bytes, handing each well-formed code point to `on_code_point` and each maximal
// ill-formed subsequence to `on_error`; the byte that breaks a sequence is read again as
// the start of the next one. Either callback may answer false to stop the walk.
template <class OnCodePoint, class OnError>
void walk_utf8(std::string_view bytes, OnCodePoint on_code_point, OnError on_error) {
  char32_t cp = 0;
  int needed = 0, seen = 0;
  // The range allowed for the next continuation byte; it is narrowed only for the byte after E0,
  // ED, F0 and F4, which shuts out overlong forms, surrogates and code points above U+10FFFF.
  std::uint8_t lower = 0x80, upper = 0xBF;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (needed == 0) {
      ++i;
      if (b < 0x80) {
        if (!on_code_point(char32_t{b})) return;
      } else if (b >= 0xC2 && b <= 0xDF) {
        needed = 1;
        cp = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        if (b == 0xE0) lower = 0xA0;
        if (b == 0xED) upper = 0x9F;
        needed = 2;
        cp = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) lower = 0x90;
        if (b == 0xF4) upper = 0x8F;
        needed = 3;
        cp = b & 0x07;
      } else if (!on_error()) {
        return;
      }
      continue;
    }
    // E.g. E0 41: 0x41 lies outside A0-BF, so E0 gives one error and 0x41 is then read again as
    // 'A'.
    if (b < lower || b > upper) {
      cp = 0;
      needed = seen = 0;
      lower = 0x80;
      upper = 0xBF;
      if (!on_error()) return;
      continue;  // the same byte again
    }
    ++i;
    // The narrowing applies to the first continuation byte only; later ones take the full range
    // again.
    lower = 0x80;
    upper = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    if (++seen == needed) {
      if (!on_code_point(cp)) return;
      cp = 0;
      needed = seen = 0;
    }
  }
  // Input that ends mid-sequence yields one last error.
  if (needed != 0) on_error();
}

}  // namespace

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  // Valid input keeps its length; a replacement may grow it, since U+FFFD takes three bytes.
  out.reserve(bytes.size());
  walk_utf8(
      bytes,
      [&out](char32_t cp) {
        append_utf8(out, cp);
        return true;
      },
      [&out] {
        append_utf8(out, kReplacement);
        return true;
      });
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  bool valid = true;
  walk_utf8(
      bytes, [](char32_t) { return true; },
      [&valid] {
        valid = false;
        return false;
      });
  return valid;
}

}  // namespace brisalen
