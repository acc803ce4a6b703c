#pragma once
// Text of an answer body by its charset, the way a browser decodes it: WHATWG labels,
// byte-order marks that override the label, and U+FFFD for every malformed sequence.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brisalen::net::encoding {

enum class Kind { Utf8, Utf16Le, Utf16Be, SingleByte, MultiByte, Replacement, UserDefined };
enum class MultiByte { Gb18030, Big5, EucJp, Iso2022Jp, ShiftJis, EucKr };

struct Encoding {
  std::string_view name;  // the WHATWG name, e.g. "windows-1252"
  Kind kind;
  const std::uint16_t* high_half;  // SingleByte: code points of bytes 0x80-0xFF
  MultiByte multi_byte;            // MultiByte: which decoder
};

// Nothing when the label names no encoding. Surrounding ASCII whitespace and letter case
// are ignored, so " Latin1 " gives windows-1252.
const Encoding* for_label(std::string_view label);
const Encoding& utf8();

// The WHATWG "decode": a byte-order mark (EF BB BF, FF FE, FE FF) wins over the encoding
// given and is dropped. The result is always valid UTF-8.
std::string decode(std::span<const std::uint8_t> bytes, const Encoding& encoding);

// East-Asian multi-byte encodings: the standard's framing over the system's code tables
// (see multi_byte_decoder.cpp).
std::string decode_multi_byte(std::span<const std::uint8_t> bytes, const Encoding& encoding);

}  // namespace brisalen::net::encoding
