#pragma once
// Texts handed to C calls (file names, program arguments) end at their first NUL there, so
// a text holding one would name another file: "/x/victim\0" is "/x/victim". Such a text
// fails the call before anything is touched, as a system call given that name would:
// with EINVAL ("Invalid argument (os error 22)").
#include <string_view>

namespace brisalen {

inline bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace brisalen
