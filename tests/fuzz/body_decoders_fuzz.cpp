// A refusal's body in every encoding, and a Content-Type header with a body after it as
// body_text reads them. Every answer must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "base/utf8.hpp"
#include "net/body_text.hpp"
#include "net/encoding/encoding.hpp"

namespace {

constexpr const char* kLabels[] = {
    "utf-8",          "ibm866",       "iso-8859-2",   "iso-8859-3",   "iso-8859-4",     "iso-8859-5",   "iso-8859-6",
    "iso-8859-7",     "iso-8859-8",   "iso-8859-8-i", "iso-8859-10",  "iso-8859-13",    "iso-8859-14",  "iso-8859-15",
    "iso-8859-16",    "koi8-r",       "koi8-u",       "macintosh",    "windows-874",    "windows-1250", "windows-1251",
    "windows-1252",   "windows-1253", "windows-1254", "windows-1255", "windows-1256",   "windows-1257", "windows-1258",
    "x-mac-cyrillic", "gbk",          "gb18030",      "big5",         "euc-jp",         "iso-2022-jp",  "shift_jis",
    "euc-kr",         "replacement",  "utf-16be",     "utf-16le",     "x-user-defined",
};

void require_utf8(const std::string& text) {
  if (!brisalen::is_valid_utf8(text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brisalen::net;
  if (size == 0) return 0;
  const auto* encoding = encoding::for_label(kLabels[data[0] % std::size(kLabels)]);
  require_utf8(encoding::decode(std::span(data + 1, size - 1), *encoding));

  // "header\nbody": the charset comes from the header as an answer's Content-Type.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline != std::string_view::npos) {
    HttpResponse response;
    response.status = 400;
    response.headers.emplace_back("Content-Type", std::string(input.substr(0, newline)));
    response.body.assign(data + newline + 1, data + size);
    require_utf8(body_text(response));
  }
  return 0;
}
