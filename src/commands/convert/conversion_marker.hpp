#pragma once
// Writing the conversion folder's marker (see conversion_layout.hpp): the conversions
// make the folder, the marker before anything else in it, and record each file before
// writing it.
#include <string>
#include <string_view>

namespace brisalen::commands {

// Makes <outputDir>/webp with every missing folder above it, and its marker when there is
// none (in a new folder the marker is the first thing written). Answers 0, or the errno of
// the step that failed.
int make_marked_conversion_folder(const std::string& output_dir);

// Appends the line to the marker in one write, so conversions running side by side never
// interleave their lines; a line already there may be added again. A line holding a line
// break could not be read back as one: EINVAL, and nothing is written. Answers 0 or errno.
int record_conversion_output(const std::string& output_dir, std::string_view line);

}  // namespace brisalen::commands
