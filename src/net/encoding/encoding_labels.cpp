// The encodings of the WHATWG Encoding Standard and every label that names one.
#include <array>
#include <cstdint>

#include "base/ascii_case.hpp"
#include "net/encoding/encoding.hpp"

namespace brisalen::net::encoding {

namespace {

#include "net/encoding/single_byte_tables.inc"

// One row of kEntries. Its labels must be lowercase and separated by single blanks, because
// for_label compares each one exactly against the lowercased input.
struct Entry {
  // for_label returns the address of this member, which stays valid because kEntries is a
  // namespace-scope constant.
  Encoding encoding;
  std::string_view labels;  // separated by blanks
};

// A single-byte entry; multi_byte means nothing for this kind and is set to Gb18030 only to fill
// the field.
constexpr Encoding single(std::string_view name, const std::uint16_t* table) {
  return Encoding{name, Kind::SingleByte, table, MultiByte::Gb18030};
}
// A multi-byte entry has no table; decode_multi_byte chooses its decoder by the multi_byte field
// instead.
constexpr Encoding multi(std::string_view name, MultiByte decoder) {
  return Encoding{name, Kind::MultiByte, nullptr, decoder};
}
// Kinds that need neither a table nor a multi-byte decoder, such as UTF-8, UTF-16, replacement and
// x-user-defined.
constexpr Encoding plain(std::string_view name, Kind kind) { return Encoding{name, kind, nullptr, MultiByte::Gb18030}; }

// WHATWG's GBK decoder is its gb18030 decoder.
const std::array<Entry, 40> kEntries{{
    {plain("UTF-8", Kind::Utf8), "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {single("IBM866", k_ibm866), "866 cp866 csibm866 ibm866"},
    {single("ISO-8859-2", k_iso_8859_2),
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {single("ISO-8859-3", k_iso_8859_3),
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {single("ISO-8859-4", k_iso_8859_4),
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {single("ISO-8859-5", k_iso_8859_5),
     "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {single("ISO-8859-6", k_iso_8859_6),
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e iso-8859-6-i "
     "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {single("ISO-8859-7", k_iso_8859_7),
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
     "iso_8859-7:1987 sun_eu_greek"},
    {single("ISO-8859-8", k_iso_8859_8),
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
     "iso_8859-8:1988 visual"},
    {single("ISO-8859-8-I", k_iso_8859_8), "csiso88598i iso-8859-8-i logical"},
    {single("ISO-8859-10", k_iso_8859_10), "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {single("ISO-8859-13", k_iso_8859_13), "iso-8859-13 iso8859-13 iso885913"},
    {single("ISO-8859-14", k_iso_8859_14), "iso-8859-14 iso8859-14 iso885914"},
    {single("ISO-8859-15", k_iso_8859_15), "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {single("ISO-8859-16", k_iso_8859_16), "iso-8859-16"},
    {single("KOI8-R", k_koi8_r), "cskoi8r koi koi8 koi8-r koi8_r"},
    {single("KOI8-U", k_koi8_u), "koi8-ru koi8-u"},
    {single("macintosh", k_macintosh), "csmacintosh mac macintosh x-mac-roman"},
    {single("windows-874", k_windows_874), "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {single("windows-1250", k_windows_1250), "cp1250 windows-1250 x-cp1250"},
    {single("windows-1251", k_windows_1251), "cp1251 windows-1251 x-cp1251"},
    {single("windows-1252", k_windows_1252),
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 "
     "iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252"},
    {single("windows-1253", k_windows_1253), "cp1253 windows-1253 x-cp1253"},
    {single("windows-1254", k_windows_1254),
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 windows-1254 "
     "x-cp1254"},
    {single("windows-1255", k_windows_1255), "cp1255 windows-1255 x-cp1255"},
    {single("windows-1256", k_windows_1256), "cp1256 windows-1256 x-cp1256"},
    {single("windows-1257", k_windows_1257), "cp1257 windows-1257 x-cp1257"},
    {single("windows-1258", k_windows_1258), "cp1258 windows-1258 x-cp1258"},
    {single("x-mac-cyrillic", k_x_mac_cyrillic), "x-mac-cyrillic x-mac-ukrainian"},
    {multi("GBK", MultiByte::Gb18030),
     "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {multi("gb18030", MultiByte::Gb18030), "gb18030"},
    {multi("Big5", MultiByte::Big5), "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {multi("EUC-JP", MultiByte::EucJp), "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {multi("ISO-2022-JP", MultiByte::Iso2022Jp), "csiso2022jp iso-2022-jp"},
    {multi("Shift_JIS", MultiByte::ShiftJis), "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {multi("EUC-KR", MultiByte::EucKr),
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949"},
    {plain("replacement", Kind::Replacement),
     "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
    {plain("UTF-16BE", Kind::Utf16Be), "unicodefffe utf-16be"},
    {plain("UTF-16LE", Kind::Utf16Le), "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {plain("x-user-defined", Kind::UserDefined), "x-user-defined"},
}};

// Vertical tab is not in this set, so a label padded with it is not trimmed and then names no
// encoding.
bool is_ascii_whitespace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

}  // namespace

// Relies on UTF-8 being the first row of kEntries; moving that row would change what this returns.
const Encoding& utf8() { return kEntries[0].encoding; }

// Trims, lowercases, then scans the rows in table order and returns the first exact match; for
// example "UTF-16" becomes "utf-16", which only the UTF-16LE row holds.
const Encoding* for_label(std::string_view label) {
  while (!label.empty() && is_ascii_whitespace(label.front())) label.remove_prefix(1);
  while (!label.empty() && is_ascii_whitespace(label.back())) label.remove_suffix(1);
  // An input that is empty after trimming names nothing. Anything over 32 characters is rejected
  // before lowercasing, which is longer than any label in the table.
  if (label.empty() || label.size() > 32) return nullptr;
  // Lowered once here so that no row needs case folding during the scan.
  const std::string lower = ascii_lowercase(label);
  for (const auto& entry : kEntries) {
    std::string_view labels = entry.labels;
    while (!labels.empty()) {
      // When no blank remains, substr(0, npos) is the whole rest and the removal below empties the
      // view, which ends the loop.
      const auto blank = labels.find(' ');
      // Only a whole label matches: "utf" never matches "utf-8", because the token must equal the
      // input exactly.
      if (labels.substr(0, blank) == lower) return &entry.encoding;
      labels.remove_prefix(blank == std::string_view::npos ? labels.size() : blank + 1);
    }
  }
  // No row holds the label; body_text then decodes with UTF-8.
  return nullptr;
}

}  // namespace brisalen::net::encoding
