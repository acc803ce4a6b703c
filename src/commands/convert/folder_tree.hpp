#pragma once
#include <string>

namespace brisalen::commands {

// Creates the folder and every missing folder above it; existing folders are no error.
// Answers 0, or the errno of the step that failed.
int make_folder_tree(const std::string& path);

// True when something exists at the path (a text holding a NUL names nothing).
bool path_exists(const std::string& path);

}  // namespace brisalen::commands
