#pragma once
#include <string>

namespace brisalen::net {

// "404 Not Found"; "599 <unknown status code>" for a number without a reason phrase.
std::string status_text(int status);

}  // namespace brisalen::net
