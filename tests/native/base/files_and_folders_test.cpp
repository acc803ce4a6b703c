/*
 * Checks that temp_folder picks TMPDIR or falls back to /tmp, and that read_whole_file reads files
 * whose reported size is zero; TmpdirAs sets the environment for one scope at a time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/temp_folder.hpp"
#include "base/whole_file.hpp"

namespace brisalen {
namespace {

// Sets TMPDIR for one scope, then puts back what was there.
class TmpdirAs {
 public:
  explicit TmpdirAs(const char* value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    // A null value unsets TMPDIR instead of setting it, which is how the unset case is tested.
    value ? setenv("TMPDIR", value, 1) : unsetenv("TMPDIR");
  }
  ~TmpdirAs() { old_ ? setenv("TMPDIR", old_->c_str(), 1) : unsetenv("TMPDIR"); }

 private:
  std::optional<std::string> old_;
};

TEST(TempFolder, TmpdirWhenSetElseTmp) {
  const struct {
    const char* tmpdir;
    const char* folder;
  } cases[] = {{"/var/scratch", "/var/scratch"}, {"", "/tmp"}, {nullptr, "/tmp"}};
  for (const auto& c : cases) {
    TmpdirAs setting(c.tmpdir);
    EXPECT_EQ(temp_folder(), c.folder) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

TEST(WholeFile, ReadsFilesThatReportNoLength) {
  // /proc files report a length of 0 and still have contents.
  auto status = read_whole_file("/proc/self/status");
  ASSERT_TRUE(status.ok()) << status.error();
  EXPECT_NE(std::string(status->begin(), status->end()).find("Name:"), std::string::npos);
  auto missing = read_whole_file("/nonexistent/brisalen");
  ASSERT_FALSE(missing.ok());
  // The failure text has the same message-then-code form that system_error_text gives.
  EXPECT_EQ(missing.error(), "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace brisalen
