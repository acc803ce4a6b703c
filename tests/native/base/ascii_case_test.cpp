#include "base/ascii_case.hpp"

#include <gtest/gtest.h>

namespace brisalen {
namespace {

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(ascii_lowercase("Application/JSON; Charset=UTF-8"), "application/json; charset=utf-8");
  // Bytes of other letters stay as they are: "Ñ" is not "ñ" here, and "@[`{" are no letters.
  EXPECT_EQ(ascii_lowercase("\xC3\x91@[`{Z"), "\xC3\x91@[`{z");
  EXPECT_TRUE(equals_ignoring_ascii_case("Content-Type", "content-TYPE"));
  EXPECT_FALSE(equals_ignoring_ascii_case("Content-Type", "Content-Typ"));
  EXPECT_FALSE(equals_ignoring_ascii_case("@", "`"));
  EXPECT_TRUE(ends_with_ignoring_ascii_case("IMG_1.JPEG", ".jpeg"));
  EXPECT_FALSE(ends_with_ignoring_ascii_case("peg", ".jpeg"));
}

}  // namespace
}  // namespace brisalen
