#pragma once

namespace brisalen {

// Assembles the host, builds the configuration on its own thread, opens the window and
// runs the event loop. Never returns: the end of the loop ends the process.
[[noreturn]] void run();

}  // namespace brisalen
