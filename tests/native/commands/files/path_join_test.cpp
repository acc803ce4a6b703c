/*
 * Checks that join_path puts exactly one slash between a folder and a name, and none after an
 * empty folder.
 */
#include "commands/files/path_join.hpp"

#include <gtest/gtest.h>

namespace brisalen::commands {
namespace {

TEST(LocalPathJoin, AddsOneSeparatorOnlyWhereNeeded) {
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/photos", "a.jpg", "/photos/a.jpg"},
      {"/photos/", "a.jpg", "/photos/a.jpg"},
      {"/", "a.jpg", "/a.jpg"},
      {"rel", "webp", "rel/webp"},
      {"", "webp", "webp"},
  };
  for (const auto& c : cases) EXPECT_EQ(join_path(c.folder, c.name), c.joined) << c.folder;
}

}  // namespace
}  // namespace brisalen::commands
