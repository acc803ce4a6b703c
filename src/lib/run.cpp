/*
 * Ends the process at once with status zero, skipping exit handlers and destructors.
 */
#include "lib/run.hpp"

#include <cstdlib>

namespace brisalen {

void run() { std::_Exit(0); }

}  // namespace brisalen
