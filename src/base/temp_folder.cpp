/*
 * Answers $TMPDIR, or /tmp when it is unset or empty.
 */
#include "base/temp_folder.hpp"

#include <cstdlib>

namespace brisalen {

std::string temp_folder() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

}  // namespace brisalen
