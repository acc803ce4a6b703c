/*
 * Tests run_magick against a shell script named magick placed first on PATH: success follows the
 * exit code, and failures carry standard error after "ImageMagick error: ". Damaged-JPEG warnings
 * fail only when asked, both streams are drained, no stray descriptor reaches the child, and start
 * failures have their own text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "commands/convert/convert.hpp"
#include "commands/convert/magick_on_path.hpp"
#include "commands/files/scratch_folder.hpp"
#include "support/run_task.hpp"

namespace brisalen::commands {
namespace {

using testing::PathOverride;
using testing::run_task;
using testing::ScratchFolder;

// Puts a `magick` with the given shell body first on PATH.
class FakeMagick {
 public:
  // folder_ is declared before path_, so it already exists when path_ reads its path, and it
  // outlives the PATH override.
  explicit FakeMagick(const std::string& body)
      : path_(folder_.path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")) {
    ::chmod(folder_.write("magick", "#!/bin/sh\n" + body + "\n").c_str(), 0755);
  }

 private:
  ScratchFolder folder_;
  PathOverride path_;
};

std::string outcome(const Status& status) { return status.ok() ? "ok" : status.error(); }

TEST(MagickRunner, OutcomeFollowsExitCodeAndStandardError) {
  const struct {
    std::string body;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"echo chatter; exit 0", {}, "ok"},
      {"exit 3", {}, "ImageMagick error: "},
      {"kill -9 $$", {}, "ImageMagick error: "},
      {"printf 'bad \\377 byte\\n  ' >&2; exit 1", {}, "ImageMagick error: bad \xEF\xBF\xBD byte\n  "},
      // Each text arrives as one argument, unchanged and unescaped.
      {"printf '%s|' \"$@\" >&2; exit 1",
       {"in [1] 100%.jpg", "-resize", "1200x1200>", "$HOME", "a'b", ""},
       "ImageMagick error: convert|in [1] 100%.jpg|-resize|1200x1200>|$HOME|a'b||"},
      // Standard input is empty, so a program reading it does not wait.
      {"cat; exit 0", {}, "ok"},
  };
  // Each case gets a fresh fake. In these cases, standard output is ignored, byte \377 comes back
  // as U+FFFD, a killed child fails with empty text, and run_magick puts "convert" before the
  // given arguments.
  for (const auto& c : cases) {
    FakeMagick fake(c.body);
    EXPECT_EQ(outcome(run_task(run_magick(c.args))), c.expected) << c.body;
  }
}

// ImageMagick reads a cut-short JPEG to its end and exits with 0; only its warnings tell.
TEST(MagickRunner, WarningsOfADamagedInputFailWhenAsked) {
  const std::string premature =
      "convert: Premature end of JPEG file `half.jpg' @ warning/jpeg.c/JPEGWarningHandler/389.\n";
  const std::string corrupt =
      "convert: Corrupt JPEG data: premature end of data segment `half.jpg' @ warning/jpeg.c/JPEGWarningHandler/389.\n";
  const std::string revision =
      "convert: Warning: unknown JFIF revision number 9.01 `corrupt.jpg' @ warning/jpeg.c/JPEGWarningHandler/389.\n";
  const struct {
    std::string standard_error;
    DamagedInput damaged;
    bool fails;
  } cases[] = {
      {premature, DamagedInput::Fails, true},
      {corrupt, DamagedInput::Fails, true},
      {revision + premature + corrupt, DamagedInput::Fails, true},
      {premature, DamagedInput::Accepted, false},
      // A harmless warning passes, whatever the file's name says.
      {revision, DamagedInput::Fails, false},
      {"Corrupt JPEG data, but no warning of ImageMagick's\n", DamagedInput::Fails, false},
      {"", DamagedInput::Fails, false},
  };
  // In these cases only ImageMagick's "Premature end" and "Corrupt JPEG data" warnings count as
  // damage, and then the whole standard error becomes the message.
  for (const auto& c : cases) {
    ScratchFolder texts;
    FakeMagick fake("cat '" + texts.write("stderr.txt", c.standard_error) + "' >&2; exit 0");
    EXPECT_EQ(outcome(run_task(run_magick({}, c.damaged))), c.fails ? "ImageMagick error: " + c.standard_error : "ok")
        << c.standard_error;
  }
}

TEST(MagickRunner, DrainsLargeOutputsOnBothStreams) {
  // About 3 MB on standard output and 2 MB on standard error exceed a usual pipe buffer, so the
  // child only finishes if both pipes are read while it writes; only standard error reaches the
  // message.
  FakeMagick fake("head -c 3000000 /dev/zero; head -c 2000000 /dev/zero | tr '\\0' x >&2; exit 1");
  Status status = run_task(run_magick({}));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().size(), std::string("ImageMagick error: ").size() + 2000000);
}

TEST(MagickRunner, ChildGetsNoDescriptorOfOurs) {
  const int stray = ::open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
  ASSERT_GE(stray, 0);
  // The script reports which given numbers are open under /proc/$$/fd, so stray must not appear in
  // the child.
  FakeMagick fake("for n in \"$@\"; do [ -e /proc/$$/fd/$n ] && printf 'open:%s ' \"$n\" >&2; done; exit 1");
  EXPECT_EQ(outcome(run_task(run_magick({"0", "1", "2", std::to_string(stray)}))),
            "ImageMagick error: open:0 open:1 open:2 ");
  ::close(stray);
}

TEST(MagickRunner, ProgramThatCannotStart) {
  {
    ScratchFolder empty;
    PathOverride path(empty.path());
    // With only an empty folder on PATH, no magick is found.
    EXPECT_EQ(outcome(run_task(run_magick({}))), "Failed to run magick: program not found");
  }
  ScratchFolder only;
  ::chmod(only.write("magick", "#!/bin/sh\nexit 0\n").c_str(), 0644);
  PathOverride path(only.path());
  // Mode 0644 leaves the script unexecutable, so starting it fails with EACCES in the
  // message-then-code form.
  EXPECT_EQ(outcome(run_task(run_magick({}))), "Failed to run magick: Permission denied (os error 13)");
}

}  // namespace
}  // namespace brisalen::commands
