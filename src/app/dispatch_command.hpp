#pragma once
#include "host/request.hpp"

namespace brisalen {

// Matches one of the seven native commands, reads its arguments and runs it; answers
// through the request's responder. False (request unanswered) for any other name.
bool dispatch_command(host::Request& request);

}  // namespace brisalen
