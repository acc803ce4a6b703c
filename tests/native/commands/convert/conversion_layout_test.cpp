/*
 * Checks the path rules of a conversion: the stem taken from a photo path, the webp copy and
 * thumbnail paths under an output folder, and which marker lines count as files of that folder.
 */
#include "commands/convert/conversion_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/convert/convert.hpp"

namespace brisalen::commands {
namespace {

TEST(ConversionLayout, StemOfThePhotoPath) {
  const struct {
    const char* input;
    const char* stem;
  } cases[] = {
      {"/fotos/IMG_0001.jpg", "IMG_0001"},
      {"/fotos/IMG_1.JPG", "IMG_1"},
      {"photo.tar.jpg", "photo.tar"},
      {"/fotos/a.b.c.jpg", "a.b.c"},
      {"/fotos/noext", "noext"},
      {"/fotos/.hidden", ".hidden"},
      {"/fotos/.a.jpg", ".a"},
      {"x/", "x"},
      {"x/./", "x"},
      {"a//b.png", "b"},
      {"a/..", "image"},
      {"..", "image"},
      {".", "image"},
      {"/", "image"},
      {"", "image"},
      {"/fotos/bad\xff.jpg", "image"},
      {"/bad\xff/ok.jpg", "ok"},
      {"/fotos/Ñandú.webp", "Ñandú"},
  };
  // Trailing separators and "." parts are dropped before the last name is taken, only the last
  // extension is cut, and a leading dot is no extension; "..", an empty name or invalid UTF-8 in
  // the name gives "image", while bad bytes in a parent folder do not matter.
  for (const auto& c : cases) EXPECT_EQ(photo_stem(c.input), c.stem) << c.input;
}

TEST(ConversionLayout, CopyAndThumbnailPaths) {
  const struct {
    const char* output_dir;
    const char* copy;
    const char* thumb;
  } cases[] = {
      {"/fotos/Carrera", "/fotos/Carrera/webp/IMG_0001.webp", "/fotos/Carrera/webp/.thumbs/IMG_0001.webp"},
      {"/fotos/Carrera/", "/fotos/Carrera/webp/IMG_0001.webp", "/fotos/Carrera/webp/.thumbs/IMG_0001.webp"},
      {"rel", "rel/webp/IMG_0001.webp", "rel/webp/.thumbs/IMG_0001.webp"},
  };
  // A trailing slash on the output folder adds no doubled separator, and a relative folder stays
  // relative.
  for (const auto& c : cases) {
    EXPECT_EQ(webp_copy_path(c.output_dir, "IMG_0001"), c.copy);
    EXPECT_EQ(thumbnail_path(c.output_dir, "IMG_0001"), c.thumb);
  }
}

TEST(ConversionLayout, MarkerLinesNameFilesOfTheFolderOnly) {
  const ListedFile copy{false, "IMG_1.webp"};
  const ListedFile thumb{true, "IMG_1.webp"};
  const struct {
    std::string marker;
    std::vector<ListedFile> listed;
  } cases[] = {
      {copy_marker_line(webp_file_name("IMG_1")) + "\n" + thumbnail_marker_line(webp_file_name("IMG_1")) + "\n",
       {copy, thumb}},
      {"IMG_1.webp\n\nIMG_1.webp", {copy, copy}},
      {"a..b.webp\n.thumbs/..c.webp\n.hidden\n", {{false, "a..b.webp"}, {true, "..c.webp"}, {false, ".hidden"}}},
      {"../x\n..\n.\n/etc/passwd\nsub/x.webp\n.thumbs/../x\n.thumbs/..\n.thumbs/\n.thumbs/a/b\n./x", {}},
      {std::string("x.webp\0.jpg\n", 12), {}},
      {"", {}},
  };
  // Only a plain name, or one directly under .thumbs/, is listed; blank lines, ".", "..", absolute
  // or deeper paths and a NUL byte drop the line, while duplicates and names merely containing
  // ".." are kept.
  for (const auto& c : cases) EXPECT_EQ(listed_files(c.marker), c.listed) << c.marker;
}

}  // namespace
}  // namespace brisalen::commands
