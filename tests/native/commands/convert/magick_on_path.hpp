#pragma once
// PATH control for tests that run `magick`: the Debian shim when no real one is installed,
// and temporary PATHs that are put back afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace brisalen::testing {

inline bool magick_on_path() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (::access(((dir.empty() ? "." : dir) + "/magick").c_str(), X_OK) == 0) return true;
  }
  return false;
}

inline void ensure_magick_on_path() {
  if (magick_on_path()) return;
  const char* path = std::getenv("PATH");
  ::setenv("PATH", (std::string(BRISALEN_MAGICK_SHIM_DIR) + ":" + (path ? path : "")).c_str(), 1);
}

class PathOverride {
 public:
  explicit PathOverride(const std::string& path) {
    const char* old = std::getenv("PATH");
    had_ = old != nullptr;
    if (had_) saved_ = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  PathOverride(const PathOverride&) = delete;
  PathOverride& operator=(const PathOverride&) = delete;
  ~PathOverride() {
    if (had_) {
      ::setenv("PATH", saved_.c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }

 private:
  bool had_ = false;
  std::string saved_;
};

// Test fixtures are made and measured with the shim, independent of the code under test.
inline std::string shim_command() { return std::string("'") + BRISALEN_MAGICK_SHIM_DIR + "/magick' convert "; }

inline bool make_image(const std::string& path, int width, int height) {
  const std::string command =
      shim_command() + "-size " + std::to_string(width) + "x" + std::to_string(height) + " xc:red '" + path + "'";
  return std::system(command.c_str()) == 0;
}

// "WIDTHxHEIGHT", or empty when the file is not an image.
inline std::string image_size(const std::string& path) {
  const std::string command = shim_command() + "'" + path + "' -format %wx%h info: 2>/dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return {};
  std::string text;
  char buffer[128];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  ::pclose(out);
  return text;
}

inline bool is_webp_file(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char header[12] = {};
  const bool whole = std::fread(header, 1, sizeof header, file) == sizeof header;
  std::fclose(file);
  return whole && std::string(header, 4) == "RIFF" && std::string(header + 8, 4) == "WEBP";
}

}  // namespace brisalen::testing
