#pragma once
// The text of an operating-system error as commands quote it: the system's message for the
// code, then " (os error N)", e.g. "No such file or directory (os error 2)".
#include <string>

namespace brisalen::commands {

std::string system_error_text(int errnum);

}  // namespace brisalen::commands
