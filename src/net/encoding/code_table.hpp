#pragma once
// One code table of the system's converter (glibc iconv), asked for one byte sequence at
// a time: the multi-byte decoders find where each sequence starts and ends themselves, the
// way the Encoding Standard frames them, and only look the complete sequence up here.
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace brisalen::net::encoding {

class CodeTable {
 public:
  explicit CodeTable(const char* iconv_name);
  ~CodeTable();
  CodeTable(const CodeTable&) = delete;
  CodeTable& operator=(const CodeTable&) = delete;

  // The one code point the table gives for exactly these bytes; none when it has no
  // entry for them, gives more than one character, or the converter is missing.
  std::optional<char32_t> lookup(std::initializer_list<std::uint8_t> sequence);

 private:
  void* converter_;  // iconv_t; (iconv_t)-1 when the system lacks the table
};

}  // namespace brisalen::net::encoding
