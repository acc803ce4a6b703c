#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "commands/files/files.hpp"
#include "commands/files/scratch_folder.hpp"

namespace brisalen::commands {
namespace {

using testing::exists_no_follow;
using testing::ScratchFolder;

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(LocalFileRead, AnswersTheWholeContent) {
  ScratchFolder folder;
  std::string content(200 * 1024, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  const struct {
    std::string name;
    std::string content;
  } cases[] = {{"empty.jpg", ""}, {"small.jpg", "\xff\xd8\xff"}, {"large.bin", content}};
  for (const auto& c : cases) {
    auto bytes = read_local_file(folder.write(c.name, c.content));
    ASSERT_TRUE(bytes.ok()) << c.name << ": " << bytes.error();
    EXPECT_EQ(as_text(bytes.value()), c.content) << c.name;
  }
}

TEST(LocalFileRead, ReadsPastALengthThatUnderstatesTheContent) {
  // Files under /proc report a length of 0 yet have content.
  auto bytes = read_local_file("/proc/self/status");
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_NE(as_text(bytes.value()).find("Pid:"), std::string::npos);
}

TEST(LocalFileRead, FailuresQuoteTheSystemText) {
  ScratchFolder folder;
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {folder.path(), "Failed to read file: Is a directory (os error 21)"},
      {folder / "missing.jpg", "Failed to read file: No such file or directory (os error 2)"},
  };
  for (const auto& c : cases) {
    auto bytes = read_local_file(c.path);
    ASSERT_FALSE(bytes.ok()) << c.path;
    EXPECT_EQ(bytes.error(), c.error);
  }
}

TEST(ConversionCleanup, RemovesTheWebpFolderAndNothingElse) {
  ScratchFolder folder;
  folder.write("IMG_1.jpg", "photo");
  folder.write("webp/IMG_1.webp", "copy");
  folder.write("webp/.thumbs/IMG_1.webp", "thumb");
  folder.write("webp/deeper/stray.txt", "x");

  for (const std::string& argument : {folder.path(), folder.path() + "/"}) {
    auto answer = cleanup_conversions(argument);
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_TRUE(answer.value().is_null());
    EXPECT_FALSE(exists_no_follow(folder / "webp"));
    EXPECT_TRUE(exists_no_follow(folder / "IMG_1.jpg"));
  }
}

TEST(ConversionCleanup, LeavesAWebpFileAlone) {
  ScratchFolder folder;
  folder.write("webp", "not a folder");
  auto answer = cleanup_conversions(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_TRUE(answer.value().is_null());
  EXPECT_TRUE(exists_no_follow(folder / "webp"));
}

TEST(ConversionCleanup, ALinkedWebpFolderGoesButItsTargetStays) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  const std::string kept = elsewhere.write("keep.jpg", "x");
  folder.link(elsewhere.path(), "webp");
  auto answer = cleanup_conversions(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_FALSE(exists_no_follow(folder / "webp"));
  EXPECT_TRUE(exists_no_follow(kept));
}

}  // namespace
}  // namespace brisalen::commands
