/*
 * Takes any request and always returns false, leaving it untouched.
 */
#include "lib/dispatch_command.hpp"

namespace brisalen {

bool dispatch_command(host::Request&) { return false; }

}  // namespace brisalen
