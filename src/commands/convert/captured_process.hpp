#pragma once
// Runs a program found through PATH with empty stdin and captured stderr, and waits for it.
#include <string>
#include <vector>

namespace brisalen::commands {

struct CapturedRun {
  int start_error = 0;         // errno when the program could not be started; 0 when it ran
  int wait_status = 0;         // as waitpid reports it
  std::string standard_error;  // everything it wrote there; its stdout is read and dropped
};

// argv[0] names the program. No shell takes part; the child gets /dev/null as stdin, the two
// pipes as stdout and stderr, and no other descriptor of ours. Blocks until it ends.
CapturedRun run_captured(const std::vector<std::string>& argv);

}  // namespace brisalen::commands
