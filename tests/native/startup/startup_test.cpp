/*
 * Starts the test programs through the shell with no display and checks the exit code and standard
 * error. The failing-configuration program must end with 101 and report its configuration thread
 * and thread limit, and the desktop program must fail at GTK start-up.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int code;
  std::string err;
};

// Runs a program with the given environment prefix, capturing its standard error.
Outcome run(const std::string& command) {
  // Redirections apply in order: 2>&1 points standard error at the pipe, then >/dev/null discards
  // standard output alone.
  std::string line = command + " 2>&1 >/dev/null";
  FILE* pipe = popen(line.c_str(), "r");
  std::string out;
  std::array<char, 4096> buffer{};
  while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), got);
  int status = pclose(pipe);
  // A run ended by a signal has no exit status and counts as -1, which no test expects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(StartUp, AFailingConfigurationEndsWith101BeforeAnyWindow) {
  // No display either: had it got as far as the window, the report would say so.
  auto outcome = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + BRISALEN_FAILING_CONFIG_APP);
  EXPECT_EQ(outcome.code, 101);
  // 8388608 is 8 × 1024 × 1024, the stack the configuration thread is started with.
  EXPECT_NE(outcome.err.find("config thread stack 8388608 name gen-config"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("thread 'create-generated-configuration' failed at"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("invalid version in the configuration: 0.1"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("the generated configuration failed during its creation\n"), std::string::npos);
  // Absence of this text shows that the run stopped before the application ran.
  EXPECT_EQ(outcome.err.find("running the application"), std::string::npos) << outcome.err;
}

// Conversions run one per core, so each ImageMagick gets one thread, unless the user chose otherwise.
TEST(StartUp, ImageMagickThreadLimitIsOneUnlessTheUserSetIt) {
  struct Case {
    const char* environment;
    const char* seen;
  };
  // With the variable removed the program must set 1; a value given by the user passes through
  // unchanged.
  for (const Case& c : {Case{"-u MAGICK_THREAD_LIMIT", "MAGICK_THREAD_LIMIT=1\n"},
                        Case{"MAGICK_THREAD_LIMIT=4", "MAGICK_THREAD_LIMIT=4\n"}}) {
    auto outcome =
        run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + c.environment + " " + BRISALEN_FAILING_CONFIG_APP);
    EXPECT_NE(outcome.err.find(c.seen), std::string::npos) << c.environment << "\n" << outcome.err;
  }
}

TEST(StartUp, NoDisplayIsAFailureToBuildTheApplication) {
  auto outcome = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + BRISALEN_DESKTOP_APP);
  EXPECT_EQ(outcome.code, 101);
  EXPECT_NE(outcome.err.find("thread 'main' failed at src/app/run.cpp:"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("error while running the application: failed to initialize GTK"), std::string::npos)
      << outcome.err;
}

}  // namespace
