/*
 * Checks that system_error_text gives the system message for an errno followed by "(os error N)".
 */
#include "base/system_error_text.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace brisalen {
namespace {

TEST(SystemErrorText, MessageThenCode) {
  EXPECT_EQ(system_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(system_error_text(EEXIST), "File exists (os error 17)");
}

}  // namespace
}  // namespace brisalen
