/*
 * Builds the fatal report text, with the file shortened to its last "src/" part, and report_fatal
 * writes that text to standard error.
 */
#include "base/fatal_report.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace brisalen {

std::string fatal_report(std::string_view thread, std::string_view file, int line, std::string_view message) {
  if (auto at = file.rfind("src/"); at != std::string_view::npos) file = file.substr(at);
  // For example: "thread 'main' failed at src/app/run.cpp:42:\nmessage\n".
  return fmt::format("thread '{}' failed at {}:{}:\n{}\n", thread, file, line, message);
}

void report_fatal(std::string_view thread, std::string_view file, int line, std::string_view message) {
  std::fputs(fatal_report(thread, file, line, message).c_str(), stderr);
}

}  // namespace brisalen
