// Which copies a rotation turns, and the names of its temporary files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "commands/files/scratch_folder.hpp"
#include "commands/upload/rotation_targets.hpp"
#include "commands/upload/rotation_temp_files.hpp"
#include "commands/upload/stored_photos.hpp"

namespace brisalen::commands {
namespace {

// Targets come in a fixed order: the webp copy at 85, its .thumbs/ thumbnail at 78, then the
// original at 90 only when its name differs from the copy's; X.webp counts as different, so the
// comparison is case-sensitive.
TEST(RotationTargets, CopiesInOrderWithTheirQualities) {
  const struct {
    std::optional<std::string> original;
    std::vector<std::string> expected;  // name, quality, ...
  } cases[] = {
      {std::nullopt, {"x.webp", "85", ".thumbs/x.webp", "78"}},
      {"x.webp", {"x.webp", "85", ".thumbs/x.webp", "78"}},
      {"X.webp", {"x.webp", "85", ".thumbs/x.webp", "78", "X.webp", "90"}},
      {"IMG #1.JPG", {"x.webp", "85", ".thumbs/x.webp", "78", "IMG #1.JPG", "90"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> flat;
    for (const auto& target : rotation_targets("x.webp", c.original)) {
      flat.insert(flat.end(), {target.name, target.quality});
    }
    EXPECT_EQ(flat, c.expected) << c.original.value_or("(none)");
  }
}

// base drops any folder; ext is the text after the last dot, or webp when there is no dot or the
// only dot starts the name; stem is base without the dot and ext. An empty base gives stem foto.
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

// Points TMPDIR at the scratch folder, with a trailing slash, and restores the earlier value, or
// unsets it, after each test.
class RotationTempFileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("TMPDIR");
    if (saved) saved_ = saved;
    ::setenv("TMPDIR", (scratch_.path() + "/").c_str(), 1);  // a trailing slash is not doubled
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

  testing::ScratchFolder scratch_;
  std::optional<std::string> saved_;
};

// Names are TMPDIR/brisalen-rot-pid-token-in.ext and -out.ext with one shared 16-hex token; two
// calls get different tokens, both files have mode 0600, the input holds the given bytes and the
// output is created empty.
TEST_F(RotationTempFileNames, OwnNamesPrivateModeAndTheDownloadedBytes) {
  const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
  auto first = create_rotation_temp_files("webp", bytes);
  auto second = create_rotation_temp_files("webp", bytes);
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();

  const std::string prefix = scratch_.path() + "/brisalen-rot-" + std::to_string(::getpid()) + "-";
  const std::regex token("[0-9a-f]{16}");
  for (const auto* files : {&first.value(), &second.value()}) {
    ASSERT_EQ(files->input_path.rfind(prefix, 0), 0u) << files->input_path;
    ASSERT_EQ(files->output_path.rfind(prefix, 0), 0u) << files->output_path;
    const std::string input_rest = files->input_path.substr(prefix.size());
    const std::string output_rest = files->output_path.substr(prefix.size());
    EXPECT_TRUE(std::regex_match(input_rest.substr(0, 16), token)) << input_rest;
    EXPECT_EQ(input_rest.substr(16), "-in.webp");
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

  // Removing both sets must leave the folder empty, so removal deletes both the input and the
  // output file.
  remove_rotation_temp_files(first.value());
  remove_rotation_temp_files(second.value());
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.path()));
}

// An extension is kept only while it can name a format; anything ImageMagick would read as
// syntax goes as "webp", like a name without one.
TEST_F(RotationTempFileNames, OnlyAPlainExtensionReachesTheLocalNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"JPG", "JPG"}, {"webp", "webp"}, {"", ""}, {"j?g", "webp"}, {"p[1]", "webp"}, {"%d", "webp"}, {"a b", "webp"},
  };
  for (const auto& [ext, local] : cases) {
    // An empty byte list is enough because only the names are checked; each pair is removed before
    // the next case.
    auto files = create_rotation_temp_files(ext, {});
    ASSERT_TRUE(files.ok()) << ext << ": " << files.error();
    EXPECT_TRUE(files->input_path.ends_with("-in." + local)) << ext << ": " << files->input_path;
    EXPECT_TRUE(files->output_path.ends_with("-out." + local)) << ext << ": " << files->output_path;
    remove_rotation_temp_files(files.value());
  }
}

}  // namespace
}  // namespace brisalen::commands
