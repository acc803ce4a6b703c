// Revealing shows only ever a folder: an item's containing folder, with the item selected
// when it exists. "/x/page.html/anything" once launched page.html with its application.
#include "platform/reveal_target.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "commands/files/scratch_folder.hpp"

namespace brisalen::platform {
namespace {

TEST(RevealTarget, ShowsOnlyFoldersAndRefusesPathsUnderAFile) {
  testing::ScratchFolder folder;
  const std::string page = folder.write("page.html", "<script>");
  folder.make_folder("album");
  // A symbolic link to the page, so a path can reach the file through the link without naming it.
  folder.link(page, "link-to-page");
  const std::string base = folder.path();
  struct Case {
    std::string path;
    std::string folder_or_error;  // the folder shown, or "!" and the refusal
    std::optional<std::string> item;
  };
  // A file shows its parent with itself selected, and an existing folder does the same with the
  // trailing slash dropped. A missing item shows its existing parent with nothing selected. Any
  // path through a file, even through the link, is refused with errno 20, an inner NUL with 22,
  // and the root has no folder.
  const Case cases[] = {
      {page, base, page},
      {base + "/album/", base, base + "/album"},
      {base + "/album/missing.jpg", base + "/album", std::nullopt},
      {page + "/anything", "!Not a directory (os error 20)", std::nullopt},
      {base + "/link-to-page/anything", "!Not a directory (os error 20)", std::nullopt},
      {base + "/missing/x.jpg", "!No such file or directory (os error 2)", std::nullopt},
      {page + std::string("\0/x", 3), "!Invalid argument (os error 22)", std::nullopt},
      {"/", "!the item has no folder", std::nullopt},
  };
  for (const auto& c : cases) {
    auto target = reveal_target(c.path);
    // A refusal is compared as "!" followed by the error text, so one column holds both outcomes.
    EXPECT_EQ(target.ok() ? target->folder : "!" + target.error(), c.folder_or_error) << c.path;
    if (target.ok()) {
      EXPECT_EQ(target->item, c.item) << c.path;
    }
  }
}

TEST(RevealTarget, RelativePathsAreTakenFromTheCurrentFolder) {
  testing::ScratchFolder folder;
  folder.write("a.jpg");
  // The current folder is process-wide state; it is restored right after the call, before any
  // ASSERT can leave the test early.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  auto target = reveal_target("a.jpg");
  std::filesystem::current_path(previous);
  ASSERT_TRUE(target.ok()) << target.error();
  // The expected item is canonical, so the answer must be absolute with any link in the scratch
  // path resolved.
  EXPECT_EQ(target->item, std::filesystem::canonical(folder.path()).string() + "/a.jpg");
}

}  // namespace
}  // namespace brisalen::platform
