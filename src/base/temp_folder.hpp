#pragma once
// Where temporary files go: $TMPDIR when it is set and not empty, else /tmp. The one rule
// for every temporary file and folder of the program (rotation copies, update installers).
#include <string>

namespace brisalen {

std::string temp_folder();

}  // namespace brisalen
