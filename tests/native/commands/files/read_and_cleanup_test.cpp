/*
 * Checks read_local_file, which answers a file's bytes or a failure quoting the system's text.
 * Also checks cleanup_conversions, which reads webp/.brisalen-conversions under a folder and
 * removes each listed name that lies directly in webp or webp/.thumbs. It then removes the list
 * itself, and then those folders once they are empty. The clean-up answers a null Json on success
 * and removes nothing when there is no list.
 */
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
  // 200 KiB in which byte i holds i*7 wrapped to one byte; byte 37, for example, holds 259 mod 256
  // = 3. NULs and every byte value appear, so a misplaced chunk would show.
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

std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The list's place relative to the scratch folder.
const char* const kMarker = "webp/.brisalen-conversions";

TEST(ConversionCleanup, RemovesWhatTheMarkerListsThenTheEmptiedFolders) {
  ScratchFolder folder;
  // Runs with and without a trailing slash. The first pass removes webp, so each pass writes its
  // files anew.
  for (const std::string& argument : {folder.path(), folder.path() + "/"}) {
    folder.write("IMG_1.jpg", "photo");
    folder.write("webp/IMG_1.webp", "copy");
    folder.write("webp/.thumbs/IMG_1.webp", "thumb");
    // Two dots inside a name are not a parent reference, so this listed file goes too.
    folder.write("webp/a..b.webp", "a name with two dots in it");
    // Listed twice, listed but already gone, and a line cut short by a crash.
    folder.write(kMarker, "IMG_1.webp\n.thumbs/IMG_1.webp\nIMG_1.webp\ngone.webp\n.thumbs/gone.webp\na..b.webp\n.thu");

    auto answer = cleanup_conversions(argument);
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_TRUE(answer.value().is_null());
    // Every listed file that exists is removed, duplicates and absent names are passed over, and
    // the cut last line names nothing that exists. With everything gone, .thumbs and webp are
    // removed too.
    EXPECT_FALSE(exists_no_follow(folder / "webp")) << argument;
    EXPECT_EQ(read_text(folder / "IMG_1.jpg"), "photo");
  }
}

TEST(ConversionCleanup, TheOwnersFilesStayAndSoDoesTheirFolder) {
  ScratchFolder folder;
  folder.write("webp/IMG_1.webp", "copy");
  folder.write("webp/.thumbs/IMG_1.webp", "thumb");
  folder.write("webp/notas.txt", "mis notas");
  folder.write("webp/.thumbs/mine.webp", "mine");
  // Same file name as a listed line, but in a subfolder, which a listed name never reaches.
  folder.write("webp/deeper/IMG_1.webp", "not the listed one");
  folder.write(kMarker, "IMG_1.webp\n.thumbs/IMG_1.webp\n");

  ASSERT_TRUE(cleanup_conversions(folder.path()).ok());
  EXPECT_FALSE(exists_no_follow(folder / "webp/IMG_1.webp"));
  EXPECT_FALSE(exists_no_follow(folder / "webp/.thumbs/IMG_1.webp"));
  EXPECT_FALSE(exists_no_follow(folder / kMarker));
  EXPECT_EQ(read_text(folder / "webp/notas.txt"), "mis notas");
  EXPECT_EQ(read_text(folder / "webp/.thumbs/mine.webp"), "mine");
  EXPECT_EQ(read_text(folder / "webp/deeper/IMG_1.webp"), "not the listed one");
}

// Without the marker nothing in the folder was written by the conversions.
TEST(ConversionCleanup, WithoutTheMarkerNothingIsRemoved) {
  ScratchFolder folder;
  folder.write("webp/notas.txt", "mis notas");
  folder.write("webp/IMG_1.webp", "copy");
  folder.write("webp/.thumbs/IMG_1.webp", "thumb");
  // Even an empty folder is kept when there is no list.
  folder.make_folder("webp/empty");
  auto answer = cleanup_conversions(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_TRUE(answer.value().is_null());
  for (const char* kept : {"webp/notas.txt", "webp/IMG_1.webp", "webp/.thumbs/IMG_1.webp", "webp/empty"}) {
    EXPECT_TRUE(exists_no_follow(folder / kept)) << kept;
  }
}

// A listed line is a name inside `webp` or inside `webp/.thumbs`, never a way out of them.
TEST(ConversionCleanup, ListedLinesReachNothingOutsideTheFolder) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  const std::string victim = elsewhere.write("victim.jpg", "precious");
  const std::string kept[] = {
      folder.write("IMG_1.jpg", "photo"),
      folder.write("webp/sub/IMG_1.webp", "in a sub-folder"),
      folder.write("webp/.thumbs/sub/IMG_1.webp", "in a sub-folder of the thumbnails"),
      folder.write("webp/notas.txt", "mis notas"),
      victim,
  };
  folder.link(victim, "webp/link.webp");  // listed: the link goes, what it points at stays
  // Lines that climb out with "..", absolute paths, the folders themselves, names in subfolders
  // and a name hiding a NUL; of these, only link.webp names a file directly in webp.
  const std::string lines[] = {
      "../IMG_1.jpg",
      "./../IMG_1.jpg",
      ".thumbs/../../IMG_1.jpg",
      ".thumbs/..",
      "..",
      ".",
      "",
      "/",
      victim,
      "sub/IMG_1.webp",
      ".thumbs/sub/IMG_1.webp",
      "sub",
      ".thumbs/sub",
      ".thumbs",
      ".thumbs/",
      "webp/../../IMG_1.jpg",
      std::string("notas.txt\0.webp", 15),
      "link.webp",
  };
  std::string marker;
  for (const auto& line : lines) marker += line + "\n";
  folder.write(kMarker, marker);

  auto answer = cleanup_conversions(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  for (const auto& path : kept) EXPECT_TRUE(exists_no_follow(path)) << path;
  EXPECT_EQ(read_text(victim), "precious");
  // The link itself is removed, and its target keeps its content.
  EXPECT_FALSE(exists_no_follow(folder / "webp/link.webp"));
  EXPECT_FALSE(exists_no_follow(folder / kMarker));
}

TEST(ConversionCleanup, LeavesAWebpFileAlone) {
  ScratchFolder folder;
  // webp is a regular file, so there is neither a folder nor a list to work on.
  folder.write("webp", "not a folder");
  auto answer = cleanup_conversions(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_TRUE(answer.value().is_null());
  EXPECT_TRUE(exists_no_follow(folder / "webp"));
}

// A `webp` that is a link is followed for what the marker there lists; the link and the
// folder it points at are not the conversions' and stay.
TEST(ConversionCleanup, ALinkedWebpFolderStaysWithItsTarget) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  const std::string kept = elsewhere.write("keep.jpg", "x");
  // First pass: webp links to a folder with no list, so nothing changes.
  folder.link(elsewhere.path(), "webp");
  ASSERT_TRUE(cleanup_conversions(folder.path()).ok());
  EXPECT_TRUE(exists_no_follow(folder / "webp"));
  EXPECT_TRUE(exists_no_follow(kept));

  const std::string copy = elsewhere.write("IMG_1.webp", "copy");
  // Second pass: the list in the link's target names one copy, which is removed along with the
  // list.
  elsewhere.write(".brisalen-conversions", "IMG_1.webp\n");
  auto answer = cleanup_conversions(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_FALSE(exists_no_follow(copy));
  EXPECT_FALSE(exists_no_follow(elsewhere / ".brisalen-conversions"));
  // The link stays, and so does its target, still holding keep.jpg.
  EXPECT_TRUE(exists_no_follow(folder / "webp"));
  EXPECT_TRUE(exists_no_follow(kept));
}

TEST(ConversionCleanup, AMarkerThatCannotBeReadFailsWithTheSystemText) {
  ScratchFolder folder;
  folder.write("webp/IMG_1.webp", "copy");
  // A folder takes the list's place, so it cannot be read as a file.
  folder.make_folder(kMarker);
  auto answer = cleanup_conversions(folder.path());
  ASSERT_FALSE(answer.ok());
  // The failure quotes EISDIR behind the delete message, and nothing in webp is removed.
  EXPECT_EQ(answer.error(), "Failed to delete the webp folder: Is a directory (os error 21)");
  EXPECT_TRUE(exists_no_follow(folder / "webp/IMG_1.webp"));
}

}  // namespace
}  // namespace brisalen::commands
