/*
 * Builds Result<int> steps from parsed and halved, and checks that and_then chains them and stops
 * at the first error, and that transform maps only a value, including an ok Status.
 */
#include "base/result.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brisalen {
namespace {

Result<int> parsed(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return Error{"not a number: " + text};
  return std::stoi(text);
}

Result<int> halved(int value) {
  if (value % 2 != 0) return Error{"odd"};
  return value / 2;
}

TEST(Result, AndThenChainsStepsAndStopsAtTheFirstError) {
  EXPECT_EQ(parsed("8").and_then(halved).and_then(halved).value(), 2);
  // 6 halves to 3, and the second halved rejects 3 as odd, so that error becomes the whole chain's
  // result.
  EXPECT_EQ(parsed("6").and_then(halved).and_then(halved).error(), "odd");
  EXPECT_EQ(parsed("x").and_then(halved).error(), "not a number: x");
}

TEST(Result, TransformMapsOnlyAValue) {
  auto text = [](int value) { return std::to_string(value) + " px"; };
  EXPECT_EQ(parsed("12").transform(text).value(), "12 px");
  EXPECT_EQ(parsed("").transform(text).error(), "not a number: ");
  Status done = ok_status();
  EXPECT_TRUE(std::move(done).transform([](Unit) { return true; }).value());
}

}  // namespace
}  // namespace brisalen
