#include "net/media_type.hpp"

#include "base/ascii_case.hpp"
#include "net/http_token.hpp"

namespace brisalen::net {

namespace {

bool is_whitespace(char c) { return c == ' ' || c == '\t'; }

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool done() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  void skip_whitespace() {
    while (!done() && is_whitespace(peek())) ++pos_;
  }
  bool take(char c) {
    if (done() || peek() != c) return false;
    ++pos_;
    return true;
  }
  std::string_view token() {
    const std::size_t start = pos_;
    while (!done() && is_token_char(static_cast<unsigned char>(peek()))) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  std::optional<std::string> quoted_string() {
    std::string value;
    while (!done()) {
      const char c = text_[pos_++];
      if (c == '"') return value;
      if (c == '\\') {
        if (done()) return std::nullopt;
        value += text_[pos_++];
      } else {
        value += c;
      }
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> charset_parameter(std::string_view content_type) {
  for (unsigned char c : content_type) {
    if ((c < 0x20 && c != '\t') || c >= 0x7F) return std::nullopt;
  }
  Reader reader(content_type);
  reader.skip_whitespace();
  if (reader.token().empty() || !reader.take('/') || reader.token().empty()) return std::nullopt;
  std::optional<std::string> charset;
  for (;;) {
    reader.skip_whitespace();
    if (reader.done()) return charset;
    if (!reader.take(';')) return std::nullopt;
    reader.skip_whitespace();
    if (reader.done()) return charset;
    if (reader.peek() == ';') continue;
    const auto name = reader.token();
    if (name.empty() || !reader.take('=')) return std::nullopt;
    std::optional<std::string> value;
    if (reader.take('"')) {
      value = reader.quoted_string();
    } else if (auto token = reader.token(); !token.empty()) {
      value = std::string(token);
    }
    if (!value) return std::nullopt;
    if (!charset && equals_ignoring_ascii_case(name, "charset")) charset = std::move(value);
  }
}

}  // namespace brisalen::net
