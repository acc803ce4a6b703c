/*
 * Checks list_local_photos, which answers a folder's subfolders and photo files as a JSON array of
 * objects with name, path, size and is_directory. Also checks list_entries, which builds the same
 * answer from names handed out by a caller's directory stream. The helpers listed and names unpack
 * an answer, and they also check that each object has exactly those four keys in that order.
 * ScriptedStream takes the place of readdir, so failed reads can be played in any order.
 */
#include "commands/files/listing.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "commands/files/files.hpp"
#include "commands/files/scratch_folder.hpp"

namespace brisalen::commands {
namespace {

using testing::ScratchFolder;

// One entry of an answer, with fields in the order its keys must appear.
struct Listed {
  std::string name;
  std::string path;
  std::uint64_t size;
  bool is_directory;
};

std::vector<Listed> listed(const Json& answer) {
  std::vector<Listed> entries;
  for (const Json& item : answer) {
    EXPECT_EQ(item.size(), 4u);
    std::vector<std::string> keys;
    for (auto it = item.begin(); it != item.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "path", "size", "is_directory"}));
    entries.push_back({item["name"], item["path"], item["size"], item["is_directory"]});
  }
  return entries;
}

std::vector<std::string> names(const Json& answer) {
  std::vector<std::string> out;
  for (const Listed& entry : listed(answer)) out.push_back(entry.name);
  return out;
}

// A folder with no photo and no subfolder answers an empty array, not an error.
TEST(PhotoListing, EmptyFolderAnswersEmptyArray) {
  ScratchFolder folder;
  folder.write("notes.txt", "x");
  auto answer = list_local_photos(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(dump_compact(answer.value()), "[]");
}

TEST(PhotoListing, RefusesWhatIsNotAnExistingDirectory) {
  ScratchFolder folder;
  const std::string file = folder.write("a.jpg", "x");
  // A missing path, a regular file and the empty string are all refused, with the argument quoted
  // as given.
  for (const std::string& argument : {folder / "missing", file, std::string()}) {
    auto answer = list_local_photos(argument);
    ASSERT_FALSE(answer.ok()) << argument;
    EXPECT_EQ(answer.error(), "Not a directory: " + argument);
  }
}

TEST(PhotoListing, KeepsPhotosAndFoldersAndSkipsTheRest) {
  ScratchFolder folder;
  // Files are kept by extension in any case: jpg, jpeg, heic, png and webp. A dot-first name is
  // skipped even with such an extension, and so are tiff, txt and a name that is only "jpg".
  for (const std::string name : {"PHOTO.JPG", "x.Jpeg", "scan.HEIC", "a.tar.png", "y.webp", "photo.tiff",
                                 "photo.jpg.txt", "jpg", ".jpg", ".hidden.png", "notes.txt"}) {
    folder.write(name, "12345");
  }
  // Subfolders are kept whatever their name, even sub.txt, except dot-first ones such as .git.
  folder.make_folder("webp");
  folder.make_folder(".git");
  folder.make_folder("sub.txt");

  auto answer = list_local_photos(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(names(answer.value()),
            (std::vector<std::string>{"sub.txt", "webp", "PHOTO.JPG", "a.tar.png", "scan.HEIC", "x.Jpeg", "y.webp"}));
  for (const Listed& entry : listed(answer.value())) {
    EXPECT_EQ(entry.path, folder / entry.name);
    // Folders report size 0; each file holds the five bytes written.
    EXPECT_EQ(entry.size, entry.is_directory ? 0u : 5u) << entry.name;
  }
}

TEST(PhotoListing, OrdersDirectoriesFirstThenNamesByBytes) {
  ScratchFolder folder;
  for (const std::string name : {"a.png.jpg", "a.jpg", "IMG_2.jpg", "a.png", "B.jpg", "IMG_10.jpg"}) folder.write(name);
  folder.make_folder("Zona");
  folder.make_folder("Ábaco");

  auto answer = list_local_photos(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  // Directories come first, then names by byte value. "Zona" precedes "Ábaco" because the UTF-8
  // bytes of Á are above every ASCII byte, and uppercase precedes lowercase. IMG_10 precedes IMG_2
  // since '1' < '2', and a.png precedes a.png.jpg as its prefix.
  EXPECT_EQ(names(answer.value()), (std::vector<std::string>{"Zona", "Ábaco", "B.jpg", "IMG_10.jpg", "IMG_2.jpg",
                                                             "a.jpg", "a.png", "a.png.jpg"}));
  EXPECT_EQ(dump_compact(answer.value()[0]),
            R"({"name":"Zona","path":")" + (folder / "Zona") + R"(","size":0,"is_directory":true})");
}

TEST(PhotoListing, FollowsLinksToFilesAndFolders) {
  ScratchFolder folder;
  ScratchFolder elsewhere;
  elsewhere.write("real.jpg", std::string(1234, 'x'));
  elsewhere.make_folder("album");
  // Links are listed under their own names but as what their targets are: the folder link counts
  // as a directory and sorts first, and the file link reports the target's 1234 bytes.
  folder.link(elsewhere / "real.jpg", "linked.jpg");
  folder.link(elsewhere / "album", "linked-album");

  auto answer = list_local_photos(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  auto entries = listed(answer.value());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "linked-album");
  EXPECT_TRUE(entries[0].is_directory);
  EXPECT_EQ(entries[1].name, "linked.jpg");
  EXPECT_EQ(entries[1].size, 1234u);
}

TEST(PhotoListing, UnreadableMetadataFailsTheWholeListing) {
  // Also for an entry whose name the dot rule would skip.
  for (const std::string link_name : {"gone.jpg", ".gone"}) {
    ScratchFolder folder;
    folder.write("kept.jpg");
    // A link to a path that does not exist has no metadata to follow. The hidden name fails as
    // well, so a name the dot rule drops does not escape the metadata read.
    folder.link(folder / "nowhere", link_name);
    auto answer = list_local_photos(folder.path());
    ASSERT_FALSE(answer.ok()) << link_name;
    EXPECT_EQ(answer.error(), "Failed to read metadata: No such file or directory (os error 2)");
  }
}

TEST(PhotoListing, NamesThatAreNotUtf8) {
  ScratchFolder folder;
  // A file named with an invalid UTF-8 byte is left out of the answer.
  folder.write("bad\xff.jpg");
  folder.make_folder(
      "bad\xff"
      "dir");
  folder.make_folder("Alpha");

  auto answer = list_local_photos(folder.path());
  ASSERT_TRUE(answer.ok()) << answer.error();
  auto entries = listed(answer.value());
  ASSERT_EQ(entries.size(), 2u);
  // The folder with such a name is kept with an empty name, which sorts first, and with a path in
  // which the invalid byte is replaced.
  EXPECT_EQ(entries[0].name, "");
  EXPECT_EQ(entries[0].path, folder /
                                 "bad\xEF\xBF\xBD"
                                 "dir");
  EXPECT_TRUE(entries[0].is_directory);
  EXPECT_EQ(entries[1].name, "Alpha");
}

TEST(PhotoListing, TrailingSlashGivesNoDoubledSeparator) {
  ScratchFolder folder;
  folder.write("a.jpg");
  // A trailing slash on the folder still yields one separator in each path.
  auto answer = list_local_photos(folder.path() + "/");
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(listed(answer.value()).at(0).path, folder / "a.jpg");
}

// A directory stream that delivers its steps, then its end: a name is an entry, a number a
// step that fails with that errno. The end leaves errno as it finds it, as readdir does.
class ScriptedStream {
 public:
  using Step = std::variant<std::string, int>;
  explicit ScriptedStream(std::vector<Step> steps) : steps_(std::move(steps)) {}

  // Each call consumes one step. An int sets errno and returns nullptr. A name is copied into the
  // single dirent, cut to fit d_name and zero-terminated by the reset, and its address stays valid
  // until the next call, as with readdir.
  const dirent* next() {
    if (at_ == steps_.size()) return nullptr;
    const Step& step = steps_[at_++];
    if (const int* error = std::get_if<int>(&step)) {
      errno = *error;
      return nullptr;
    }
    entry_ = {};
    std::strncpy(entry_.d_name, std::get<std::string>(step).c_str(), sizeof entry_.d_name - 1);
    return &entry_;
  }

 private:
  std::vector<Step> steps_;
  std::size_t at_ = 0;
  dirent entry_{};
};

// A failed step is not the end: it is tried again, and a listing whose steps keep failing is
// refused rather than answered as if the folder held only what was read before.
TEST(PhotoListing, FailedDirectoryStepsAreRetriedOrFailTheListing) {
  // Both names exist in the folder, so each streamed name refers to a real file.
  ScratchFolder folder;
  folder.write("a.jpg");
  folder.write("b.jpg");
  using Steps = std::vector<ScriptedStream::Step>;
  // One name, a thousand EIO failures in a row, then a second name.
  Steps endless{"a.jpg"};
  endless.insert(endless.end(), 1000, EIO);
  endless.push_back("b.jpg");
  // Three EIO failures between the names, then three EINTR failures before the end.
  Steps a_few{"a.jpg"};
  a_few.insert(a_few.end(), 3, EIO);
  a_few.push_back("b.jpg");
  a_few.insert(a_few.end(), 3, EINTR);
  const struct {
    const char* label;
    Steps steps;
    std::vector<std::string> names;  // empty: the listing fails
  } cases[] = {
      {"one failed step in the middle", {"a.jpg", EIO, "b.jpg"}, {"a.jpg", "b.jpg"}},
      {"a failed first step, then the end", {EIO, "a.jpg"}, {"a.jpg"}},
      {"a few failed steps at a time", a_few, {"a.jpg", "b.jpg"}},
      {"steps that keep failing", endless, {}},
  };
  for (const auto& c : cases) {
    ScriptedStream stream(c.steps);
    // list_entries takes the stream as a callable that returns the next dirent, so the scripted
    // steps replace the real directory reads.
    auto answer = list_entries(folder.path(), [&stream] { return stream.next(); });
    if (c.names.empty()) {
      ASSERT_FALSE(answer.ok()) << c.label;
      // The refusal quotes EIO, the errno of the failures that kept coming.
      EXPECT_EQ(answer.error(), "Failed to read directory: Input/output error (os error 5)") << c.label;
    } else {
      ASSERT_TRUE(answer.ok()) << c.label << ": " << answer.error();
      EXPECT_EQ(names(answer.value()), c.names) << c.label;
    }
  }
}

}  // namespace
}  // namespace brisalen::commands
