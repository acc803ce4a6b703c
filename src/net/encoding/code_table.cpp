#include "net/encoding/code_table.hpp"

#include <iconv.h>

#include <array>

namespace brisalen::net::encoding {

namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);

// The code point of UTF-8 text holding exactly one (iconv writes only valid UTF-8).
std::optional<char32_t> single_code_point(const char* text, std::size_t size) {
  if (size == 0) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length != size) return std::nullopt;
  char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code_point = code_point << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
  return code_point;
}

}  // namespace

CodeTable::CodeTable(const char* iconv_name) : converter_(iconv_open("UTF-8", iconv_name)) {}

CodeTable::~CodeTable() {
  if (converter_ != kNoConverter) iconv_close(static_cast<iconv_t>(converter_));
}

std::optional<char32_t> CodeTable::lookup(std::initializer_list<std::uint8_t> sequence) {
  if (converter_ == kNoConverter) return std::nullopt;
  auto* cd = static_cast<iconv_t>(converter_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh state for every sequence

  std::array<char, 4> input{};
  if (sequence.size() > input.size()) return std::nullopt;
  std::size_t in_left = 0;
  for (std::uint8_t b : sequence) input[in_left++] = static_cast<char>(b);
  char* in = input.data();
  std::array<char, 32> output{};
  char* out = output.data();
  std::size_t out_left = output.size();
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  // A table that composes characters holds the last one back until it is flushed.
  if (iconv(cd, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1)) return std::nullopt;
  return single_code_point(output.data(), output.size() - out_left);
}

}  // namespace brisalen::net::encoding
