/*
 * Drives convert_to_webp, generate_thumbnail and cleanup_conversions against real image files in a
 * fresh ScratchFolder per test, with ImageMagick made reachable once for the whole suite. Each
 * case builds its inputs with photo or half_jpeg, runs the returned task through run_task and
 * checks the Result. convert_to_webp answers a missing input, a missing magick or an ImageMagick
 * failure as an ok Result holding JSON with success false, but rejects the Result when a folder
 * cannot be made; generate_thumbnail rejects on each of these. Outputs land in webp/ and
 * webp/.thumbs/ under the output folder, and each file is listed in webp/.brisalen-conversions
 * before it is written, one line relative to webp, so the clean-up removes only those files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/convert/convert.hpp"
#include "commands/convert/magick_on_path.hpp"
#include "commands/files/files.hpp"
#include "commands/files/scratch_folder.hpp"
#include "support/run_task.hpp"

namespace brisalen::commands {
namespace {

using testing::exists_no_follow;
using testing::image_size;
using testing::is_webp_file;
using testing::make_image;
using testing::PathOverride;
using testing::run_task;
using testing::ScratchFolder;

class WebpConversion : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so every case finds magick on the path unless it
  // overrides PATH itself.
  static void SetUpTestSuite() { testing::ensure_magick_on_path(); }

  // Creates an image of the given size in the scratch folder and returns its path. A failed
  // creation is reported with the path but does not stop the test, so the conversion that follows
  // fails visibly too.
  std::string photo(const std::string& name, int width = 64, int height = 48) {
    const std::string path = folder / name;
    EXPECT_TRUE(make_image(path, width, height)) << path;
    return path;
  }

  // Flattens either outcome into one string so a single EXPECT_EQ checks both the kind of answer
  // and its text: an ok Result prints as compact JSON, a rejected one as "rejected: " followed by
  // the error.
  static std::string answer_text(const Result<Json>& answer) {
    return answer.ok() ? dump_compact(answer.value()) : "rejected: " + answer.error();
  }

  // A JPEG cut at half its length, still with whole headers: Debian's ImageMagick 6 reads it
  // to its end with warnings only, and exits with 0.
  std::string half_jpeg(const std::string& name) {
    // The whole and probe files get fixed names, and the cut file takes the caller's name only
    // through the rename at the end, so no shell command here carries that name.
    const std::string whole = folder / "whole.jpg";
    EXPECT_EQ(std::system((testing::shim_command() + "-size 640x480 gradient:red-blue '" + whole + "'").c_str()), 0);
    const std::string bytes = read_text(whole);
    // Keeping the first half of the bytes, e.g. 10000 of a 20000-byte file, leaves the headers
    // whole but the image data short.
    const std::string half = folder.write("half.jpg", bytes.substr(0, bytes.size() / 2));
    const std::string probe = folder / "probe.webp";
    // Converting the cut file directly must still exit with 0, so the failure expected later does
    // not come from a plain non-zero exit of this command.
    EXPECT_EQ(std::system((testing::shim_command() + "'" + half + "' '" + probe + "' 2>/dev/null").c_str()), 0)
        << "ImageMagick itself fails on the cut JPEG: this case would test nothing";
    // The helper files are removed so only the cut JPEG is left as input.
    for (const auto& made : {whole, probe}) std::filesystem::remove(made);
    const std::string path = folder / name;
    std::filesystem::rename(half, path);
    return path;
  }

  // Reads a file whole in binary mode. A file that cannot be opened reads as the empty string, so
  // marker() answers "" both when the list is empty and when it is absent.
  static std::string read_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // The list of written files, one path per line relative to the webp folder, e.g. "IMG_1.webp"
  // then ".thumbs/IMG_1.webp".
  std::string marker() const { return read_text(folder / "webp/.brisalen-conversions"); }

  // Holds the inputs and, in most cases, is also the output folder.
  ScratchFolder folder;
};

TEST_F(WebpConversion, WritesTheCopyAndTheThumbnail) {
  // A WebP source is converted like any other photo.
  for (const std::string name : {"IMG_0001.jpg", "a.b.c.png", "already.webp"}) {
    const std::string input = photo(name);
    // The stem is cut at the last dot, so "a.b.c.png" gives "a.b.c" and "already.webp" gives
    // "already"; copy and thumbnail both take the stem plus ".webp".
    const std::string stem = name.substr(0, name.rfind('.'));
    const std::string copy = folder / ("webp/" + stem + ".webp");
    const std::string thumb = folder / ("webp/.thumbs/" + stem + ".webp");

    auto answer = run_task(convert_to_webp(input, folder.path()));
    EXPECT_EQ(answer_text(answer),
              R"({"success":true,"output_path":")" + copy + R"(","thumb_path":")" + thumb + R"(","error":null})");
    EXPECT_TRUE(is_webp_file(copy)) << copy;
    EXPECT_TRUE(is_webp_file(thumb)) << thumb;
    // The copy keeps the source's 64x48 size.
    EXPECT_EQ(image_size(copy), "64x48");
  }
}

TEST_F(WebpConversion, ThumbnailFitsWithinTheBoxAndNeverGrows) {
  const struct {
    int width;
    int height;
    const char* thumb_size;
  } cases[] = {{800, 600, "800x600"}, {4000, 3000, "1200x900"}, {3000, 4000, "900x1200"}};
  for (const auto& c : cases) {
    const std::string input = photo("p" + std::to_string(c.width) + ".jpg", c.width, c.height);
    auto thumb = run_task(generate_thumbnail(input, folder.path()));
    ASSERT_TRUE(thumb.ok()) << thumb.error();
    // generate_thumbnail answers the thumbnail's path, named after the input's stem under
    // webp/.thumbs.
    EXPECT_EQ(thumb.value(), folder / ("webp/.thumbs/p" + std::to_string(c.width) + ".webp"));
    EXPECT_EQ(image_size(thumb.value()), c.thumb_size);
  }
}

TEST_F(WebpConversion, MissingOutputFoldersAreCreated) {
  const std::string input = photo("x.jpg");
  const std::string output = folder / "new/deeper";
  // Both webp and webp/.thumbs are made under an output folder whose own parents do not exist yet.
  auto answer = run_task(convert_to_webp(input, output));
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value()["thumb_path"], output + "/webp/.thumbs/x.webp");
  EXPECT_TRUE(is_webp_file(output + "/webp/x.webp"));
}

TEST_F(WebpConversion, MissingInputCreatesNothing) {
  const std::string input = folder / "missing.jpg";
  const std::string output = folder / "out";
  // A missing input gives an ok Result carrying success false, while the same input makes
  // generate_thumbnail reject.
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, output))),
            R"({"success":false,"output_path":"","thumb_path":"","error":"Input file not found: )" + input + R"("})");
  auto thumb = run_task(generate_thumbnail(input, output));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Input file not found: " + input);
  // The input is checked before any folder is made, so not even the output folder appears.
  EXPECT_FALSE(exists_no_follow(output));
}

TEST_F(WebpConversion, FileNamedWebpIsInTheWay) {
  const std::string input = photo("x.jpg");
  // A regular file takes the place of the webp folder.
  folder.write("webp", "not a folder");
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            "rejected: Failed to create webp directory: File exists (os error 17)");
  auto thumb = run_task(generate_thumbnail(input, folder.path()));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Failed to create thumbnail directory: Not a directory (os error 20)");
}

TEST_F(WebpConversion, ThumbnailFolderInTheWayKeepsTheCopy) {
  const std::string input = photo("x.jpg");
  // Only the thumbnail folder is blocked, so the copy is written and the answer still reports
  // success, with an empty thumb_path and a null error.
  folder.write("webp/.thumbs", "not a folder");
  const std::string copy = folder / "webp/x.webp";
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            R"({"success":true,"output_path":")" + copy + R"(","thumb_path":"","error":null})");
  EXPECT_TRUE(is_webp_file(copy));
}

TEST_F(WebpConversion, UnreadableImageAnswersImageMagicksText) {
  // Text that no decoder accepts, given a .jpg name.
  const std::string input = folder.write("broken.jpg", "this is no jpeg");
  auto answer = run_task(convert_to_webp(input, folder.path()));
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_FALSE(answer.value()["success"]);
  EXPECT_EQ(answer.value()["output_path"], "");
  const std::string error = answer.value()["error"];
  // rfind at position 0 tests that the error starts with the prefix; the next check requires
  // ImageMagick's own text after it.
  EXPECT_EQ(error.rfind("ImageMagick error: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("ImageMagick error: ").size());
  EXPECT_EQ(error.back(), '\n') << "standard error is quoted untrimmed";
  // A failed copy ends the work before the thumbnail folder is even made.
  EXPECT_FALSE(exists_no_follow(folder / "webp/.thumbs")) << "no thumbnail after a failed copy";
}

TEST_F(WebpConversion, WithoutMagickOnThePath) {
  const std::string input = photo("x.jpg");
  ScratchFolder empty;
  // PATH points at an empty folder, so magick cannot be found at all.
  PathOverride path(empty.path());
  // The copy answers success false with the lookup failure, while generate_thumbnail rejects with
  // the same text.
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            R"({"success":false,"output_path":"","thumb_path":"","error":"Failed to run magick: program not found"})");
  auto thumb = run_task(generate_thumbnail(input, folder.path()));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Failed to run magick: program not found");
}

TEST_F(WebpConversion, TwoCallsInFlightEachGetTheirOwnAnswer) {
  const std::string first = photo("first.jpg", 1600, 1200);
  const std::string second = photo("second.png", 1200, 1600);
  // Each call runs on its own thread. The two inputs differ in name and orientation, so a mixed-up
  // answer would show in the path or the thumbnail size.
  auto run = [this](const std::string& input) { return run_task(convert_to_webp(input, folder.path())); };
  auto a = std::async(std::launch::async, run, first);
  auto b = std::async(std::launch::async, run, second);
  const Result<Json> first_answer = a.get();
  const Result<Json> second_answer = b.get();
  ASSERT_TRUE(first_answer.ok() && second_answer.ok());
  EXPECT_EQ(first_answer.value()["output_path"], folder / "webp/first.webp");
  EXPECT_EQ(second_answer.value()["output_path"], folder / "webp/second.webp");
  // 1600x1200 shrinks by 0.75 to 1200x900, and 1200x1600 to 900x1200.
  EXPECT_EQ(image_size(folder / "webp/.thumbs/first.webp"), "1200x900");
  EXPECT_EQ(image_size(folder / "webp/.thumbs/second.webp"), "900x1200");
}

TEST_F(WebpConversion, ACutJpegFailsWithItsNameAndImageMagicksText) {
  // Covers a plain name and one holding a space and brackets; the error must quote either input
  // path exactly.
  for (const std::string name : {"IMG_0007.jpg", "cut [1].jpg"}) {
    const std::string input = half_jpeg(name);
    const std::string stem = name.substr(0, name.rfind('.'));

    auto answer = run_task(convert_to_webp(input, folder.path()));
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value()["success"], false) << name;
    EXPECT_EQ(answer.value()["output_path"], "") << name;
    EXPECT_EQ(answer.value()["thumb_path"], "") << name;
    // A non-string error reads as "", so the checks below fail with a message instead of
    // attempting a string conversion.
    const std::string error = answer.value()["error"].is_string() ? answer.value()["error"] : "";
    EXPECT_TRUE(error.starts_with("ImageMagick error: ")) << error;
    // The copy fails on ImageMagick's warning about the cut data, although the plain conversion in
    // half_jpeg exited with 0.
    EXPECT_NE(error.find("Premature end of JPEG file `" + input + "'"), std::string::npos) << error;
    EXPECT_FALSE(exists_no_follow(folder / ("webp/.thumbs/" + stem + ".webp"))) << "no thumbnail after a failed copy";

    // generate_thumbnail run on its own reports its warning text, which must also name the input.
    auto thumb = run_task(generate_thumbnail(input, folder.path()));
    ASSERT_FALSE(thumb.ok()) << name << ": " << thumb.value();
    EXPECT_TRUE(thumb.error().starts_with("ImageMagick error: ")) << thumb.error();
    EXPECT_NE(thumb.error().find("Corrupt JPEG data"), std::string::npos) << thumb.error();
    EXPECT_NE(thumb.error().find(input), std::string::npos) << thumb.error();
  }
}

TEST_F(WebpConversion, AHarmlessWarningStillConverts) {
  const std::string input = photo("old.jpg", 64, 48);
  std::string bytes = read_text(input);
  // The literal needs its explicit length of 5 to include the NUL, where a plain C string would
  // end. The byte right after it is the JFIF major version.
  const std::size_t version = bytes.find(std::string("JFIF\0", 5)) + 5;
  ASSERT_LT(version, bytes.size());
  bytes[version] = 9;  // "Warning: unknown JFIF revision number 9.01"
  folder.write("old.jpg", bytes);
  auto answer = run_task(convert_to_webp(input, folder.path()));
  ASSERT_TRUE(answer.ok()) << answer.error();
  // This warning does not fail the conversion, unlike the cut-data warnings above; if it does
  // fail, answer_text shows the whole answer.
  EXPECT_EQ(answer.value()["success"], true) << answer_text(answer);
  EXPECT_EQ(answer.value()["thumb_path"], folder / "webp/.thumbs/old.webp");
}

// The marker is there, with the file's line, before ImageMagick writes anything: a fake
// `magick` answers with what the marker holds when it starts.
TEST_F(WebpConversion, EachFileIsListedBeforeItIsWritten) {
  const std::string input = photo("x.jpg");
  ScratchFolder fake;
  ::chmod(fake.write("magick",
                     "#!/bin/sh\nfor last; do :; done\nd=${last%/*}\n"
                     "[ -e \"$d/.brisalen-conversions\" ] || d=${d%/*}\ncat \"$d/.brisalen-conversions\" >&2\nexit 1\n")
              .c_str(),
          0755);
  // The fake comes first on PATH, ahead of the real magick.
  PathOverride path(fake.path() + ":" + std::getenv("PATH"));

  // Only the copy's line is there when magick starts, and the failed copy means no thumbnail is
  // tried.
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            R"({"success":false,"output_path":"","thumb_path":"","error":"ImageMagick error: x.webp\n"})");
  auto thumb = run_task(generate_thumbnail(input, folder.path()));
  ASSERT_FALSE(thumb.ok());
  // The thumbnail call adds its line after the x.webp left by the first call, and both lines are
  // there before its magick runs.
  EXPECT_EQ(thumb.error(), "ImageMagick error: x.webp\n.thumbs/x.webp\n");
}

TEST_F(WebpConversion, TheMarkerListsEveryFileWritten) {
  const std::string jpeg = photo("IMG_1.jpg");
  const std::string webp = photo("IMG_2.webp");
  // A name ImageMagick reads specially is written under a temporary name first.
  const std::string special = photo("50%.jpg");
  // The jpeg gives a copy and a thumbnail, and the webp only a thumbnail. The special name gives a
  // copy and a thumbnail, each under its final and its temporary name. That makes 2 + 1 + 4 = 7
  // lines.
  ASSERT_TRUE(run_task(convert_to_webp(jpeg, folder.path())).ok());
  ASSERT_TRUE(run_task(generate_thumbnail(webp, folder.path())).ok());
  ASSERT_TRUE(run_task(convert_to_webp(special, folder.path())).ok());

  std::vector<std::string> lines;
  std::istringstream text(marker());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // A temporary name is .brisalen- followed by 16 lowercase hex digits and .webp, optionally under
  // .thumbs/.
  const std::regex temporary(R"((\.thumbs/)?\.brisalen-[0-9a-f]{16}\.webp)");
  ASSERT_EQ(lines.size(), 7u) << marker();
  // Each final name comes before its temporary one: 50%.webp, then the copy's temporary name, then
  // the thumbnail's final and temporary names.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"IMG_1.webp", ".thumbs/IMG_1.webp", ".thumbs/IMG_2.webp", "50%.webp"}));
  EXPECT_TRUE(std::regex_match(lines[4], temporary) && !lines[4].starts_with(".thumbs/")) << lines[4];
  EXPECT_EQ(lines[5], ".thumbs/50%.webp");
  EXPECT_TRUE(std::regex_match(lines[6], temporary) && lines[6].starts_with(".thumbs/")) << lines[6];

  // With every listed file removed the folders are left empty, and webp itself goes.
  ASSERT_TRUE(cleanup_conversions(folder.path()).ok());
  EXPECT_FALSE(exists_no_follow(folder / "webp"));
}

// The photographer's own `webp` folder gets the marker too, and the clean-up takes away
// only what the conversions wrote.
TEST_F(WebpConversion, AnUnmarkedWebpFolderKeepsItsOwnFilesAfterTheCleanUp) {
  // Files that are in webp before any conversion and that the list never names.
  folder.write("webp/notas.txt", "mis notas");
  folder.write("webp/.thumbs/mine.webp", "mine");
  const std::string input = photo("IMG_1.jpg");
  ASSERT_EQ(run_task(convert_to_webp(input, folder.path())).value()["success"], true);
  // Only the conversion's two outputs are listed, not the files already there.
  EXPECT_EQ(marker(), "IMG_1.webp\n.thumbs/IMG_1.webp\n");

  auto cleaned = cleanup_conversions(folder.path());
  ASSERT_TRUE(cleaned.ok()) << cleaned.error();
  EXPECT_EQ(read_text(folder / "webp/notas.txt"), "mis notas");
  EXPECT_EQ(read_text(folder / "webp/.thumbs/mine.webp"), "mine");
  EXPECT_FALSE(exists_no_follow(folder / "webp/IMG_1.webp"));
  EXPECT_FALSE(exists_no_follow(folder / "webp/.thumbs/IMG_1.webp"));
  // The list itself goes, while webp stays because the photographer's files still fill it.
  EXPECT_FALSE(exists_no_follow(folder / "webp/.brisalen-conversions"));
}

TEST_F(WebpConversion, ConversionsSideBySideListEveryOutput) {
  // Twelve conversions run at once, all writing their lines into the same list.
  constexpr int kPhotos = 12;
  std::vector<std::string> inputs;
  std::set<std::string> expected;
  for (int i = 0; i < kPhotos; ++i) {
    inputs.push_back(photo("IMG_" + std::to_string(i) + ".jpg", 320, 240));
    expected.insert("IMG_" + std::to_string(i) + ".webp");
    expected.insert(".thumbs/IMG_" + std::to_string(i) + ".webp");
  }
  std::vector<std::future<Result<Json>>> running;
  for (const auto& input : inputs) {
    running.push_back(std::async(std::launch::async, [&] { return run_task(convert_to_webp(input, folder.path())); }));
  }
  for (auto& answer : running) EXPECT_EQ(answer.get().value()["success"], true);

  std::multiset<std::string> lines;
  std::istringstream text(marker());
  for (std::string line; std::getline(text, line);) lines.insert(line);
  // The set comparison checks that every expected name appears. Comparing the multiset's size with
  // the 24 expected lines checks that none appears twice or in pieces.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected) << marker();
  EXPECT_EQ(lines.size(), expected.size()) << "every line whole, none lost or torn";

  ASSERT_TRUE(cleanup_conversions(folder.path()).ok());
  EXPECT_FALSE(exists_no_follow(folder / "webp"));
}

// One line per file: a name holding a line break could not be listed as one, so it is
// refused before anything is written for it.
TEST_F(WebpConversion, ANameWithALineBreakIsRefused) {
  // The name holds a line break, so its list line would split in two.
  const std::string input = photo("a\nb.jpg");
  // Both calls reject with EINVAL's text under the folder-creation message. No line is listed and
  // no copy is written.
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            "rejected: Failed to create webp directory: Invalid argument (os error 22)");
  auto thumb = run_task(generate_thumbnail(input, folder.path()));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Failed to create thumbnail directory: Invalid argument (os error 22)");
  EXPECT_EQ(marker(), "");
  EXPECT_FALSE(exists_no_follow(folder / "webp/a\nb.webp"));
}

}  // namespace
}  // namespace brisalen::commands
