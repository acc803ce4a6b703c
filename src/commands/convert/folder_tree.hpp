#pragma once
#include <string>

namespace brisalen::commands {

// Creates the folder and every missing folder above it; existing folders are no error.
// Answers 0, or the errno of the step that failed.
int make_folder_tree(const std::string& path);

}  // namespace brisalen::commands
