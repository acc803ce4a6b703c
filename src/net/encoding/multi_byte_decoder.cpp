// GBK/gb18030, Big5, EUC-JP, ISO-2022-JP, Shift_JIS and EUC-KR through glibc's iconv.
// Writing out their WHATWG indexes (tens of thousands of entries) would buy little for
// refusal bodies; what iconv does differently is accepted:
// - its tables are glibc's (GB18030, BIG5-HKSCS, CP932, CP949, EUC-JP, ISO-2022-JP), which
//   differ from the WHATWG indexes in a few code points;
// - iconv stops at a byte it cannot convert; we write one U+FFFD and go on with the next
//   byte, so an ASCII byte after a bad lead byte is read again as WHATWG does, but a run
//   of bad bytes may give a different number of U+FFFD;
// - a sequence cut off at the end gives one U+FFFD.
#include <errno.h>
#include <iconv.h>

#include <memory>

#include "net/encoding/encoding.hpp"

namespace brisalen::net::encoding {

namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string decode_multi_byte(std::span<const std::uint8_t> bytes, const Encoding& encoding) {
  iconv_t raw = iconv_open("UTF-8", encoding.iconv_name);
  if (raw == reinterpret_cast<iconv_t>(-1)) return decode(bytes, utf8());
  std::unique_ptr<void, IconvCloser> cd(raw);

  std::string out;
  std::string chunk(4096, '\0');
  auto* in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes.data()));
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* dst = chunk.data();
    std::size_t dst_left = chunk.size();
    const std::size_t result = iconv(raw, &in, &in_left, &dst, &dst_left);
    out.append(chunk.data(), chunk.size() - dst_left);
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out += kReplacement;
    if (errno == EINVAL) break;  // cut off at the end
    ++in;                        // EILSEQ: skip the byte it stopped at
    --in_left;
  }
  // A stateful encoding may owe a final shift sequence.
  char* dst = chunk.data();
  std::size_t dst_left = chunk.size();
  iconv(raw, nullptr, nullptr, &dst, &dst_left);
  out.append(chunk.data(), chunk.size() - dst_left);
  return out;
}

}  // namespace brisalen::net::encoding
