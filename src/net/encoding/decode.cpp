// The WHATWG decoders for UTF-16 and the single-byte encodings (UTF-8 is base's), written
// out because iconv neither maps every byte the way browsers do nor replaces bad input.
#include <cstdint>
#include <initializer_list>

#include "base/utf8.hpp"
#include "net/encoding/encoding.hpp"

namespace brisalen::net::encoding {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string_view as_chars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string decode_utf16(std::span<const std::uint8_t> bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  // Holds a pending lead surrogate; zero means none, which is safe because a lead is never below
  // 0xD800.
  char32_t lead = 0;
  std::size_t i = 0;
  // Steps two bytes at a time; with an odd length the loop stops one byte short, leaving i below
  // the size.
  for (; i + 1 < bytes.size(); i += 2) {
    // Bytes 0x00 0x41 give U+0041 when big-endian and U+4100 when little-endian.
    const char32_t unit = big_endian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
    if (lead != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // Lead 0xD83D with trail 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        append_utf8(out, 0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
        lead = 0;
        continue;
      }
      // A lead that no trail follows is one error; the current unit is then decoded on its own by
      // the checks below.
      append_utf8(out, kReplacement);
      lead = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      lead = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, unit);
    }
  }
  // A lone byte or a lead surrogate at the end is one error together.
  if (lead != 0 || i < bytes.size()) append_utf8(out, kReplacement);
  return out;
}

// high_half holds 128 code points, one per byte 0x80 to 0xFF, and must not be null since every
// high byte indexes it.
std::string decode_single_byte(std::span<const std::uint8_t> bytes, const std::uint16_t* high_half) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) {
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      append_utf8(out, high_half[b - 0x80]);
    }
  }
  return out;
}

std::string decode_user_defined(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  // High bytes map into U+F780 to U+F7FF: 0x80 gives U+F780 and 0xFF gives U+F7FF.
  for (std::uint8_t b : bytes) append_utf8(out, b < 0x80 ? char32_t{b} : char32_t{0xF780} + b - 0x80);
  return out;
}

bool starts_with(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
  if (bytes.size() < prefix.size()) return false;
  std::size_t i = 0;
  for (auto b : prefix) {
    if (bytes[i++] != b) return false;
  }
  return true;
}

}  // namespace

std::string decode(std::span<const std::uint8_t> bytes, const Encoding& encoding) {
  // The marks are tested before the encoding's kind, so even a replacement or single-byte label
  // yields to a byte-order mark.
  if (starts_with(bytes, {0xEF, 0xBB, 0xBF})) return to_valid_utf8(as_chars(bytes.subspan(3)));
  if (starts_with(bytes, {0xFE, 0xFF})) return decode_utf16(bytes.subspan(2), true);
  if (starts_with(bytes, {0xFF, 0xFE})) return decode_utf16(bytes.subspan(2), false);
  switch (encoding.kind) {
    case Kind::Utf8: return to_valid_utf8(as_chars(bytes));
    case Kind::Utf16Le: return decode_utf16(bytes, false);
    case Kind::Utf16Be: return decode_utf16(bytes, true);
    case Kind::SingleByte: return decode_single_byte(bytes, encoding.high_half);
    case Kind::MultiByte: return decode_multi_byte(bytes, encoding);
    case Kind::UserDefined: return decode_user_defined(bytes);
    // The replacement encoding turns any non-empty body into a single U+FFFD, written as its three
    // UTF-8 bytes.
    case Kind::Replacement: return bytes.empty() ? std::string() : std::string("\xEF\xBF\xBD");
  }
  // Reached only for a Kind outside the enumerators; the bytes are then read as UTF-8.
  return to_valid_utf8(as_chars(bytes));
}

}  // namespace brisalen::net::encoding
