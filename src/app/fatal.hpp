#pragma once
// Fatal start-up reports: the thread, the source location and the message on standard
// error; no dialog.
#include <string_view>

namespace brisalen {

void report_fatal(std::string_view thread, std::string_view file, int line, std::string_view message);
[[noreturn]] void fatal_exit(std::string_view thread, std::string_view file, int line, std::string_view message);

}  // namespace brisalen
