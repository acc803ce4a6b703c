/*
 * Checks that percent_decode decodes each valid %XX exactly once and keeps malformed or cut-off
 * escapes as written.
 */
#include "base/percent_decoding.hpp"

#include <gtest/gtest.h>

namespace brisalen {
namespace {

TEST(PercentDecode, DecodesOnceAndKeepsMalformedSequences) {
  EXPECT_EQ(percent_decode("a%20b"), "a b");
  EXPECT_EQ(percent_decode("%2541"), "%41");
  EXPECT_EQ(percent_decode("100%"), "100%");
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode("%C3%B1"), "\xC3\xB1");
}

}  // namespace
}  // namespace brisalen
