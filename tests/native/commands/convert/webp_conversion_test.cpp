#include <gtest/gtest.h>

#include <future>
#include <string>

#include "commands/convert/convert.hpp"
#include "commands/convert/magick_on_path.hpp"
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
  static void SetUpTestSuite() { testing::ensure_magick_on_path(); }

  std::string photo(const std::string& name, int width = 64, int height = 48) {
    const std::string path = folder / name;
    EXPECT_TRUE(make_image(path, width, height)) << path;
    return path;
  }

  static std::string answer_text(const Result<Json>& answer) {
    return answer.ok() ? dump_compact(answer.value()) : "rejected: " + answer.error();
  }

  ScratchFolder folder;
};

TEST_F(WebpConversion, WritesTheCopyAndTheThumbnail) {
  // A WebP source is converted like any other photo.
  for (const std::string name : {"IMG_0001.jpg", "a.b.c.png", "already.webp"}) {
    const std::string input = photo(name);
    const std::string stem = name.substr(0, name.rfind('.'));
    const std::string copy = folder / ("webp/" + stem + ".webp");
    const std::string thumb = folder / ("webp/.thumbs/" + stem + ".webp");

    auto answer = run_task(convert_to_webp(input, folder.path()));
    EXPECT_EQ(answer_text(answer),
              R"({"success":true,"output_path":")" + copy + R"(","thumb_path":")" + thumb + R"(","error":null})");
    EXPECT_TRUE(is_webp_file(copy)) << copy;
    EXPECT_TRUE(is_webp_file(thumb)) << thumb;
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
    EXPECT_EQ(thumb.value(), folder / ("webp/.thumbs/p" + std::to_string(c.width) + ".webp"));
    EXPECT_EQ(image_size(thumb.value()), c.thumb_size);
  }
}

TEST_F(WebpConversion, MissingOutputFoldersAreCreated) {
  const std::string input = photo("x.jpg");
  const std::string output = folder / "new/deeper";
  auto answer = run_task(convert_to_webp(input, output));
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value()["thumb_path"], output + "/webp/.thumbs/x.webp");
  EXPECT_TRUE(is_webp_file(output + "/webp/x.webp"));
}

TEST_F(WebpConversion, MissingInputCreatesNothing) {
  const std::string input = folder / "missing.jpg";
  const std::string output = folder / "out";
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, output))),
            R"({"success":false,"output_path":"","thumb_path":"","error":"Input file not found: )" + input + R"("})");
  auto thumb = run_task(generate_thumbnail(input, output));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Input file not found: " + input);
  EXPECT_FALSE(exists_no_follow(output));
}

TEST_F(WebpConversion, FileNamedWebpIsInTheWay) {
  const std::string input = photo("x.jpg");
  folder.write("webp", "not a folder");
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            "rejected: Failed to create webp directory: File exists (os error 17)");
  auto thumb = run_task(generate_thumbnail(input, folder.path()));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Failed to create thumbnail directory: Not a directory (os error 20)");
}

TEST_F(WebpConversion, ThumbnailFolderInTheWayKeepsTheCopy) {
  const std::string input = photo("x.jpg");
  folder.write("webp/.thumbs", "not a folder");
  const std::string copy = folder / "webp/x.webp";
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            R"({"success":true,"output_path":")" + copy + R"(","thumb_path":"","error":null})");
  EXPECT_TRUE(is_webp_file(copy));
}

TEST_F(WebpConversion, UnreadableImageAnswersImageMagicksText) {
  const std::string input = folder.write("broken.jpg", "this is no jpeg");
  auto answer = run_task(convert_to_webp(input, folder.path()));
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_FALSE(answer.value()["success"]);
  EXPECT_EQ(answer.value()["output_path"], "");
  const std::string error = answer.value()["error"];
  EXPECT_EQ(error.rfind("ImageMagick error: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("ImageMagick error: ").size());
  EXPECT_EQ(error.back(), '\n') << "standard error is quoted untrimmed";
  EXPECT_FALSE(exists_no_follow(folder / "webp/.thumbs")) << "no thumbnail after a failed copy";
}

TEST_F(WebpConversion, WithoutMagickOnThePath) {
  const std::string input = photo("x.jpg");
  ScratchFolder empty;
  PathOverride path(empty.path());
  EXPECT_EQ(answer_text(run_task(convert_to_webp(input, folder.path()))),
            R"({"success":false,"output_path":"","thumb_path":"","error":"Failed to run magick: program not found"})");
  auto thumb = run_task(generate_thumbnail(input, folder.path()));
  ASSERT_FALSE(thumb.ok());
  EXPECT_EQ(thumb.error(), "Failed to run magick: program not found");
}

TEST_F(WebpConversion, TwoCallsInFlightEachGetTheirOwnAnswer) {
  const std::string first = photo("first.jpg", 1600, 1200);
  const std::string second = photo("second.png", 1200, 1600);
  auto run = [this](const std::string& input) { return run_task(convert_to_webp(input, folder.path())); };
  auto a = std::async(std::launch::async, run, first);
  auto b = std::async(std::launch::async, run, second);
  const Result<Json> first_answer = a.get();
  const Result<Json> second_answer = b.get();
  ASSERT_TRUE(first_answer.ok() && second_answer.ok());
  EXPECT_EQ(first_answer.value()["output_path"], folder / "webp/first.webp");
  EXPECT_EQ(second_answer.value()["output_path"], folder / "webp/second.webp");
  EXPECT_EQ(image_size(folder / "webp/.thumbs/first.webp"), "1200x900");
  EXPECT_EQ(image_size(folder / "webp/.thumbs/second.webp"), "900x1200");
}

}  // namespace
}  // namespace brisalen::commands
