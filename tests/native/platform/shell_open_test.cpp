/*
 * Checks that shell_open succeeds on a program that runs, and that a missing file, or a path
 * through a file, fails with the shell's failure texts.
 */
#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace brisalen::platform {
namespace {

TEST(ShellOpen, AnswersAStatusWithTheShellsFailureText) {
  EXPECT_TRUE(shell_open("/bin/true", {}).ok());
  auto missing = shell_open("/nonexistent/brisalen-installer.exe", {"/P"});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "the system cannot find the file specified");
  auto not_a_folder = shell_open("/bin/true/setup.exe", {});
  ASSERT_FALSE(not_a_folder.ok());
  EXPECT_EQ(not_a_folder.error(), "the system cannot find the path specified");
}

}  // namespace
}  // namespace brisalen::platform
