#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <random>

#include "base/json.hpp"

namespace brisalen {
namespace {

// What the JSON writer makes of the bytes when it writes an answer.
std::string as_the_json_writer_replaces(const std::string& bytes) {
  return Json::parse(dump_compact(Json(bytes))).get<std::string>();
}

TEST(Utf8Replacement, OneReplacementPerMaximalIllFormedSubsequence) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string valid;
  } cases[] = {
      {"", ""},
      {"plain ñ \xF0\x9F\x93\xB7", "plain ñ \xF0\x9F\x93\xB7"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC3", r},      // cut off at the end
      {"\xE2\x82", r},  // one error for the whole cut-off sequence
      {"\xE2\x82"
       "A",
       r + "A"},                            // the breaking byte starts anew
      {"\xC0\xAF", r + r},                  // overlong lead bytes never start a sequence
      {"\xE0\x80\x80", r + r + r},          // overlong three-byte form
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\x80\x80", r + r},                  // lone continuation bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.valid) << testing::PrintToString(c.bytes);
  }
}

// A name made valid here must reach the page unchanged, so both must replace alike.
TEST(Utf8Replacement, AgreesWithTheJsonWriterOnRandomBytes) {
  const unsigned char alphabet[] = {'a',  0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xDF,
                                    0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x90, 0x8F};
  std::mt19937 random(20240501);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 7, '\0');
    for (char& b : bytes) b = static_cast<char>(alphabet[random() % sizeof alphabet]);
    ASSERT_EQ(to_valid_utf8(bytes), as_the_json_writer_replaces(bytes)) << testing::PrintToString(bytes);
    ASSERT_EQ(is_valid_utf8(bytes), to_valid_utf8(bytes) == bytes) << testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace brisalen
