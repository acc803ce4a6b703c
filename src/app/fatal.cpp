/*
 * Formats a fatal report on standard error. fatal_exit writes the report and then ends the process
 * with code 101 through platform::exit_now.
 */
#include "app/fatal.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "platform/platform.hpp"

namespace brisalen {

void report_fatal(std::string_view thread, std::string_view file, int line, std::string_view message) {
  // Keeps the path from its last "src/", e.g. "/build/src/app/run.cpp" becomes "src/app/run.cpp".
  if (auto at = file.rfind("src/"); at != std::string_view::npos) file = file.substr(at);
  std::string text = fmt::format("thread '{}' failed at {}:{}:\n{}\n", thread, file, line, message);
  std::fputs(text.c_str(), stderr);
}

void fatal_exit(std::string_view thread, std::string_view file, int line, std::string_view message) {
  report_fatal(thread, file, line, message);
  platform::exit_now(101);
}

}  // namespace brisalen
