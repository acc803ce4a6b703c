/*
 * Checks join_path, which puts a slash between folder and name only when the folder is non-empty
 * and does not already end in one, and system_error_text, which gives an errno's message followed
 * by "(os error N)".
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "commands/files/path_join.hpp"
#include "commands/files/system_error.hpp"

namespace brisalen::commands {
namespace {

TEST(LocalPathJoin, AddsOneSeparatorOnlyWhereNeeded) {
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/photos", "a.jpg", "/photos/a.jpg"}, {"/photos/", "a.jpg", "/photos/a.jpg"}, {"/", "a.jpg", "/a.jpg"},
      {"rel", "webp", "rel/webp"},           {"", "webp", "webp"},
  };
  for (const auto& c : cases) EXPECT_EQ(join_path(c.folder, c.name), c.joined) << c.folder;
}

TEST(LocalSystemErrorText, MessageThenCode) {
  EXPECT_EQ(system_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(system_error_text(EEXIST), "File exists (os error 17)");
}

}  // namespace
}  // namespace brisalen::commands
