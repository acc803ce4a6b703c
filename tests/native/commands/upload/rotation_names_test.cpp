// Which copies a rotation turns, and the names of its temporary files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "commands/files/scratch_folder.hpp"
#include "commands/upload/rotation_targets.hpp"
#include "commands/upload/rotation_temp_files.hpp"
#include "commands/upload/stored_photos.hpp"

namespace brisalen::commands {
namespace {

TEST(RotationTargets, CopiesInOrderWithTheirQualities) {
  const struct {
    std::optional<std::string> original;
    std::vector<std::string> expected;  // name, address name, quality, ...
  } cases[] = {
      {std::nullopt, {"x.webp", "x.webp", "85", ".thumbs/x.webp", ".thumbs/x.webp", "78"}},
      {"x.webp", {"x.webp", "x.webp", "85", ".thumbs/x.webp", ".thumbs/x.webp", "78"}},
      {"X.webp", {"x.webp", "x.webp", "85", ".thumbs/x.webp", ".thumbs/x.webp", "78", "X.webp", "X.webp", "90"}},
      {"IMG #1.JPG",
       {"x.webp", "x.webp", "85", ".thumbs/x.webp", ".thumbs/x.webp", "78", "IMG #1.JPG", "IMG %231.JPG", "90"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> flat;
    for (const auto& target : rotation_targets("x.webp", c.original)) {
      flat.insert(flat.end(), {target.name, target.address_name, target.quality});
    }
    EXPECT_EQ(flat, c.expected) << c.original.value_or("(none)");
  }
  const auto escaped = rotation_targets("a?b\\c#.webp", std::nullopt);
  EXPECT_EQ(escaped[1].name, ".thumbs/a?b\\c#.webp");
  EXPECT_EQ(escaped[1].address_name, ".thumbs/a%3Fb%5Cc%23.webp");
}

TEST(RotationTargets, BaseExtensionAndStem) {
  const struct {
    const char* name;
    const char* base;
    const char* ext;
    const char* stem;
  } cases[] = {
      {"x.webp", "x.webp", "webp", "x"},
      {".thumbs/x.webp", "x.webp", "webp", "x"},
      {"IMG_1.JPG", "IMG_1.JPG", "JPG", "IMG_1"},
      {"IMG_2", "IMG_2", "webp", "IMG_2"},
      {"photo.tar.jpg", "photo.tar.jpg", "jpg", "photo.tar"},
      {".hidden", ".hidden", "webp", ".hidden"},
      {"x.", "x.", "", "x"},
      {".thumbs/", "", "webp", "foto"},
      {"", "", "webp", "foto"},
  };
  for (const auto& c : cases) {
    const auto parts = target_file_name(c.name);
    EXPECT_EQ(parts.base, c.base) << c.name;
    EXPECT_EQ(parts.ext, c.ext) << c.name;
    EXPECT_EQ(parts.stem, c.stem) << c.name;
  }
}

TEST(RotationTempFiles, OwnNamesPrivateModeAndTheDownloadedBytes) {
  testing::ScratchFolder scratch;
  const char* saved = std::getenv("TMPDIR");
  const std::string restore = saved ? saved : "";
  ::setenv("TMPDIR", (scratch.path() + "/").c_str(), 1);  // a trailing slash is not doubled

  const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
  auto first = create_rotation_temp_files("x.webp", "webp", bytes);
  auto second = create_rotation_temp_files("x.webp", "webp", bytes);
  if (saved) {
    ::setenv("TMPDIR", restore.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();

  const std::string prefix = scratch.path() + "/brisalen-rot-" + std::to_string(::getpid()) + "-";
  const std::regex token("[0-9a-f]{16}");
  for (const auto* files : {&first.value(), &second.value()}) {
    ASSERT_EQ(files->input_path.rfind(prefix, 0), 0u) << files->input_path;
    ASSERT_EQ(files->output_path.rfind(prefix, 0), 0u) << files->output_path;
    const std::string input_rest = files->input_path.substr(prefix.size());
    const std::string output_rest = files->output_path.substr(prefix.size());
    EXPECT_TRUE(std::regex_match(input_rest.substr(0, 16), token)) << input_rest;
    EXPECT_EQ(input_rest.substr(16), "-in-x.webp");
    EXPECT_EQ(output_rest, input_rest.substr(0, 16) + "-out.webp");
    for (const auto& path : {files->input_path, files->output_path}) {
      struct stat info {};
      ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
      EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
    EXPECT_EQ(testing::read_file(files->input_path), "abc");
    EXPECT_EQ(testing::read_file(files->output_path), "");
  }
  EXPECT_NE(first->input_path, second->input_path);
  EXPECT_NE(first->output_path, second->output_path);

  remove_rotation_temp_files(first.value());
  remove_rotation_temp_files(second.value());
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace brisalen::commands
