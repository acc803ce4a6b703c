#pragma once
// The text of an operating-system error (errno) as every error text quotes it: the system's message for the
// code, then " (os error N)", e.g. "No such file or directory (os error 2)".
#include <string>

namespace brisalen {

std::string system_error_text(int errnum);

}  // namespace brisalen
