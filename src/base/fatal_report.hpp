#pragma once
// Fatal reports: the thread, the source location and the message on standard error; no
// dialog. The process then ends with kFatalExitCode.
#include <string>
#include <string_view>

namespace brisalen {

inline constexpr int kFatalExitCode = 101;

// "thread '<thread>' failed at src/<file>:<line>:\n<message>\n": the file from its "src/" on.
std::string fatal_report(std::string_view thread, std::string_view file, int line, std::string_view message);
// Writes the report to standard error.
void report_fatal(std::string_view thread, std::string_view file, int line, std::string_view message);

}  // namespace brisalen
