// A refusal's body is shown as a browser would decode it: the charset of Content-Type by
// the WHATWG labels, a byte-order mark over any charset, U+FFFD for malformed bytes.
#include "net/body_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/encoding/encoding.hpp"
#include "net/media_type.hpp"

namespace brisalen::net {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

HttpResponse refusal(std::optional<std::string> content_type, std::string_view body) {
  HttpResponse response;
  response.status = 400;
  if (content_type) response.headers.emplace_back("content-type", *content_type);
  response.body = bytes(body);
  return response;
}

TEST(CharsetParameter, ReadAsFetchReadsContentType) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"text/plain; charset=iso-8859-1", "iso-8859-1"},
      {"text/plain;charset=latin1", "latin1"},
      {"TEXT/Plain; CHARSET=Latin1", "Latin1"},
      {"text/plain ; format=flowed; charset=koi8-u", "koi8-u"},
      {"text/plain; charset=\"lat\\\"in1\"", "lat\"in1"},
      {"text/plain; charset=latin1; charset=utf-8", "latin1"},
      {"\ttext/plain;\tcharset=latin1\t", "latin1"},
      {"text/plain;", std::nullopt},
      {"text/plain", std::nullopt},
      {"", std::nullopt},
      {"text; charset=latin1", std::nullopt},  // no subtype
      {"text/plain; charset=", std::nullopt},
      // What a stricter reading refused, and a browser reads.
      {"text/plain; charset=latin1; x", "latin1"},  // a parameter without "="
      {"text/plain; x; charset=latin1", "latin1"},
      {"text/plain; charset=\"latin1\" (Western)", "latin1"},  // text after a quoted value
      {"text/plain; charset=\"latin1", "latin1"},              // an unterminated quote ends with the value
      {"text/plain; x=\xC3\xA4; charset=latin1", "latin1"},    // a byte above 0x7F elsewhere
      {"text/plain; charset=l\xC3\xA4tin1", "l\xC3\xA4tin1"},  // a label that then names no encoding
      {"text/plain; charset=latin1\r", "latin1"},
      {"text/plain; charset=; charset=latin1", "latin1"},
      {"text/plain; charset=\x01; charset=latin1", "latin1"},  // the first valid one counts
      // Comma lists: the last MIME type wins; one of the same essence keeps the charset.
      {"text/html; charset=latin1, text/plain", std::nullopt},
      {"text/plain; charset=latin1, text/plain", "latin1"},
      {"text/plain; charset=latin1, TEXT/PLAIN; charset=koi8-r", "koi8-r"},
      {"text/plain; charset=koi8-r, */*", "koi8-r"},
      {"text/plain; charset=koi8-r, nonsense", "koi8-r"},
      {"text/plain; charset=\"koi8-r, or not\"", "koi8-r, or not"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(charset_parameter(value), expected) << value;

  // A second Content-Type header is a further value of the same list.
  const std::vector<std::string> two_headers = {"text/html; charset=latin1", "text/plain; charset=koi8-u"};
  EXPECT_EQ(charset_parameter(two_headers), "koi8-u");
  const std::vector<std::string> same_essence = {"text/plain; charset=koi8-u", "text/plain"};
  EXPECT_EQ(charset_parameter(same_essence), "koi8-u");
}

TEST(RefusalBodyText, DecodedByCharsetLabel) {
  struct Case {
    std::optional<std::string> content_type;
    std::string body;
    std::string text;
  };
  const Case cases[] = {
      {std::nullopt, R"({"HttpCode":401,"Message":"Unauthorized"})", R"({"HttpCode":401,"Message":"Unauthorized"})"},
      {"application/json", "caf\xC3\xA9", "caf\xC3\xA9"},
      // iso-8859-1 means windows-1252: 0x80 is the euro sign, 0x81 the C1 control U+0081.
      {"text/plain; charset=iso-8859-1", "caf\xE9 \x80 \x81", "caf\xC3\xA9 \xE2\x82\xAC \xC2\x81"},
      {"text/plain; charset=\" US-ASCII \"", "\xE9", "\xC3\xA9"},
      {"text/plain; charset=koi8-u", "\xAE\xBE", "\xD1\x9E\xD0\x8E"},  // KOI8-RU letters
      {"text/plain; charset=windows-1255", "\xCA", "\xD6\xBA"},        // U+05BA
      {"text/plain; charset=windows-1253", "\xAA", "\xEF\xBF\xBD"},    // no mapping
      {"text/plain; charset=x-user-defined", "a\x80\xFF", "a\xEF\x9E\x80\xEF\x9F\xBF"},
      {"text/plain; charset=iso-2022-kr", "anything", "\xEF\xBF\xBD"},  // replacement
      {"text/plain; charset=iso-2022-kr", "", ""},
      {"text/plain; charset=utf-16", std::string("h\0i\0", 4), "hi"},
      {"text/plain; charset=utf-16be", std::string("\0h\0i", 4), "hi"},
      {"text/plain; charset=no-such-charset", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"text/plain; charset=latin1; broken", "caf\xE9", "caf\xC3\xA9"},  // a parameter without "="
      {"text/plain; nonsense", "caf\xC3\xA9", "caf\xC3\xA9"},
      // A byte-order mark wins over the label and is dropped.
      {"text/plain; charset=utf-8",
       std::string("\xFF\xFE"
                   "o\0k\0",
                   6),
       "ok"},
      {"text/plain; charset=iso-8859-1",
       std::string("\xFF\xFE"
                   "o\0k\0",
                   6),
       "ok"},
      {"text/plain; charset=iso-8859-1", std::string("\xFE\xFF\0o\0k", 6), "ok"},
      {"text/plain; charset=iso-8859-1",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       "caf\xC3\xA9"},
      {"text/plain; charset=iso-2022-kr",
       "\xEF\xBB\xBF"
       "ok",
       "ok"},
      // East-Asian encodings.
      {"text/plain; charset=shift_jis", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"text/plain; charset=euc-jp", "\xC6\xFC\xCB\xDC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"text/plain; charset=iso-2022-jp", "\x1B$BF|K\\\x1B(B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"text/plain; charset=euc-kr", "\xC7\xD1\xB1\xDB", "\xED\x95\x9C\xEA\xB8\x80"},
      {"text/plain; charset=gbk", "\xC4\xE3\xBA\xC3", "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"text/plain; charset=big5", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"text/plain; charset=shift_jis", "\x93 ", "\xEF\xBF\xBD "},  // bad trail byte
      {"text/plain; charset=shift_jis", "A\x93", "A\xEF\xBF\xBD"},  // cut off
      // A pair without a code point is one error: its non-ASCII trail byte goes with it,
      // and the text after it is read as it stands (not swallowed into a new pair).
      {"text/plain; charset=euc-kr", "\xA2\xE8", "\xEF\xBF\xBD"},  // at the very end
      {"text/plain; charset=euc-kr",
       "\xA5\xAB"
       "AB",
       "\xEF\xBF\xBD"
       "AB"},
      {"text/plain; charset=shift_jis",
       "\x85\x9F"
       "AB",
       "\xEF\xBF\xBD"
       "AB"},
      {"text/plain; charset=big5",
       "\xA3\xF0"
       "AB",
       "\xEF\xBF\xBD"
       "AB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(body_text(refusal(c.content_type, c.body)), c.text) << c.content_type.value_or("(none)");
  }
}

TEST(RefusalBodyText, EveryContentTypeHeaderCounts) {
  auto response = refusal("text/html; charset=utf-8", "caf\xE9");
  response.headers.emplace_back("Content-Type", "text/plain; charset=latin1");
  EXPECT_EQ(body_text(response), "caf\xC3\xA9");
}

TEST(RefusalBodyText, UnreadableBodyIsEmpty) {
  auto response = refusal("text/plain", "partial");
  response.body_failed = true;
  EXPECT_EQ(body_text(response), "");
}

TEST(WhatwgDecode, MalformedSequencesBecomeReplacementCharacters) {
  const auto& utf8 = encoding::utf8();
  const auto& utf16le = *encoding::for_label("utf-16le");
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    const encoding::Encoding& encoding;
    std::string in;
    std::string out;
  } cases[] = {
      {utf8, "a\xC3(", "a" + r + "("},
      {utf8, "\xF0\x9F\x98", r},  // cut off at the end: one
      {utf8,
       "\xF0\x9F\x98"
       "A",
       r + "A"},                          // the breaking byte is read again
      {utf8, "\xED\xA0\x80", r + r + r},  // an encoded surrogate
      {utf8, "\xE0\x80\x80", r + r + r},  // overlong
      {utf8, "\xC0\xAF", r + r},
      {utf8, "\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {utf8, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {utf16le, std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},
      {utf16le, std::string("a\0\x3D\xD8", 4), "a" + r},  // lone lead surrogate at the end
      {utf16le, std::string("a\0b", 3), "a" + r},         // odd byte
      {utf16le,
       std::string("\x3D\xD8"
                   "b",
                   3),
       r},  // both at once: one error
      {utf16le,
       std::string("\x3D\xD8"
                   "a\0",
                   4),
       r + "a"},  // lead without its trail
      {utf16le,
       std::string("\x00\xDE"
                   "a\0",
                   4),
       r + "a"},  // trail alone
  };
  for (const auto& c : cases) {
    const auto in = bytes(c.in);
    EXPECT_EQ(encoding::decode(in, c.encoding), c.out) << c.encoding.name;
  }
}

TEST(WhatwgLabels, NamesAndCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"latin1", "windows-1252"},
      {" ISO-8859-1\t", "windows-1252"},
      {"ascii", "windows-1252"},
      {"iso-8859-9", "windows-1254"},
      {"tis-620", "windows-874"},
      {"utf-16", "UTF-16LE"},
      {"unicodefffe", "UTF-16BE"},
      {"x-sjis", "Shift_JIS"},
      {"gb2312", "GBK"},
      {"ks_c_5601-1987", "EUC-KR"},
      {"logical", "ISO-8859-8-I"},
      {"koi8-ru", "KOI8-U"},
      {"x-mac-ukrainian", "x-mac-cyrillic"},
      {"hz-gb-2312", "replacement"},
  };
  for (const auto& [label, name] : cases) {
    const auto* found = encoding::for_label(label);
    ASSERT_NE(found, nullptr) << label;
    EXPECT_EQ(found->name, name) << label;
  }
  EXPECT_EQ(encoding::for_label("utf-7"), nullptr);
  EXPECT_EQ(encoding::for_label("latin 1"), nullptr);
  EXPECT_EQ(encoding::for_label(""), nullptr);
}

}  // namespace
}  // namespace brisalen::net
