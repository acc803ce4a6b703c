#include "net/media_type.hpp"

#include <vector>

#include "base/ascii_case.hpp"
#include "net/http_token.hpp"

namespace brisalen::net {

namespace {

bool is_http_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_http_tab_or_space(char c) { return c == ' ' || c == '\t'; }
// Header bytes are read one code point each, so bytes from 0x80 up are allowed too.
bool is_quoted_string_token_char(unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7F); }

std::string_view trim(std::string_view text, bool (*is_space)(char)) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// Collects an HTTP quoted string starting at the '"' at `pos`; with `extract`, only its value.
std::string quoted_string(std::string_view input, std::size_t& pos, bool extract) {
  // pos ends just past the closing quote, or at the end of the text when the quote is missing. A
  // backslash takes the next byte as it is, and a lone trailing backslash is kept. For the text
  // "x\"y" (quotes included), extract gives x"y and raw gives the text unchanged.
  const std::size_t start = pos;
  std::string value;
  ++pos;
  while (pos < input.size()) {
    const char c = input[pos++];
    if (c == '"') break;
    if (c == '\\') {
      if (pos >= input.size()) {
        value += '\\';
        break;
      }
      value += input[pos++];
    } else {
      value += c;
    }
  }
  if (!extract) return std::string(input.substr(start, pos - start));
  return value;
}

// "getting, decoding, and splitting": the values joined by ", ", split at commas outside quotes.
std::vector<std::string> split_values(std::span<const std::string> values) {
  std::string combined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) combined += ", ";
    combined += values[i];
  }
  std::vector<std::string> out;
  std::string current;
  std::size_t pos = 0;
  for (;;) {
    while (pos < combined.size() && combined[pos] != '"' && combined[pos] != ',') current += combined[pos++];
    if (pos < combined.size() && combined[pos] == '"') {
      current += quoted_string(combined, pos, false);
      // After a quoted string the piece goes on, since more text may follow before its comma; at
      // the end of the text it is finished.
      if (pos < combined.size()) continue;
    }
    // Only spaces and tabs are trimmed. An empty combined text still yields one empty piece, which
    // then fails to parse.
    out.emplace_back(trim(current, is_http_tab_or_space));
    current.clear();
    if (pos >= combined.size()) return out;
    ++pos;  // the comma
  }
}

struct MimeType {
  std::string essence;
  std::optional<std::string> charset;
};

// "parse a MIME type", keeping the essence and the charset parameter.
std::optional<MimeType> parse_mime_type(std::string_view input) {
  input = trim(input, is_http_whitespace);
  const std::size_t slash = input.find('/');
  // The type must be a token, so an empty type or whitespace before the '/' fails. The subtype
  // runs to the first ';' and loses only its trailing whitespace.
  if (slash == std::string_view::npos || !is_token(input.substr(0, slash))) return std::nullopt;
  std::size_t pos = slash + 1;
  std::size_t end = input.find(';', pos);
  if (end == std::string_view::npos) end = input.size();
  std::string_view subtype = input.substr(pos, end - pos);
  while (!subtype.empty() && is_http_whitespace(subtype.back())) subtype.remove_suffix(1);
  if (!is_token(subtype)) return std::nullopt;
  // " Text/HTML ; Charset=UTF-8" gives essence "text/html", name "charset" and value "UTF-8",
  // whose case is kept.
  MimeType type{ascii_lowercase(input.substr(0, slash)) + "/" + ascii_lowercase(subtype), std::nullopt};
  pos = end;

  bool charset_seen = false;
  while (pos < input.size()) {
    ++pos;  // the ';'
    while (pos < input.size() && is_http_whitespace(input[pos])) ++pos;
    const std::size_t name_start = pos;
    while (pos < input.size() && input[pos] != ';' && input[pos] != '=') ++pos;
    const std::string name = ascii_lowercase(input.substr(name_start, pos - name_start));
    if (pos < input.size()) {
      // A name with no '=' before the next ';' is passed over.
      if (input[pos] == ';') continue;
      ++pos;  // the '='
    }
    if (pos >= input.size()) break;
    std::string value;
    if (input[pos] == '"') {
      value = quoted_string(input, pos, true);
      while (pos < input.size() && input[pos] != ';') ++pos;
    } else {
      const std::size_t value_start = pos;
      while (pos < input.size() && input[pos] != ';') ++pos;
      std::string_view raw = input.substr(value_start, pos - value_start);
      while (!raw.empty() && is_http_whitespace(raw.back())) raw.remove_suffix(1);
      // An empty unquoted value is passed over, so "charset=;charset=utf-8" still finds utf-8.
      if (raw.empty()) continue;
      value = std::string(raw);
    }
    bool value_ok = true;
    for (unsigned char c : value) value_ok = value_ok && is_quoted_string_token_char(c);
    // The first charset whose value is valid counts.
    if (name == "charset" && value_ok && !charset_seen) {
      type.charset = std::move(value);
      charset_seen = true;
    }
  }
  return type;
}

}  // namespace

std::optional<std::string> charset_parameter(std::span<const std::string> content_type_values) {
  std::optional<MimeType> chosen;
  std::optional<std::string> charset;
  std::string essence;
  for (const std::string& value : split_values(content_type_values)) {
    auto type = parse_mime_type(value);
    if (!type || type->essence == "*/*") continue;
    // A parsed essence is never empty, so the first MIME type always sets charset. Later ones
    // change it only when the essence changes: "text/html;charset=gbk, text/html" gives gbk, and a
    // following "text/plain" would give none.
    if (type->essence != essence) {
      charset = type->charset;
      essence = type->essence;
    } else if (!type->charset && charset) {
      type->charset = charset;
    }
    chosen = std::move(type);
  }
  if (!chosen) return std::nullopt;
  return chosen->charset;
}

// The copy gives the one-element span a std::string to point at for the call.
std::optional<std::string> charset_parameter(std::string_view content_type) {
  const std::string value(content_type);
  return charset_parameter(std::span<const std::string>(&value, 1));
}

}  // namespace brisalen::net
