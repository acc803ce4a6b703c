#pragma once
#include <string>

#include "net/http_client.hpp"

namespace brisalen::net {

// An answer's body as text, decoded by the charset of its Content-Type headers, read as
// Fetch reads them (UTF-8 when there is none or it names no encoding; a byte-order mark
// wins). Empty when the body could not
// be read.
std::string body_text(const HttpResponse& response);

}  // namespace brisalen::net
