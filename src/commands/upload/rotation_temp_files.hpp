#pragma once
// The two temporary files of one stored copy's rotation, in base's temp_folder(). Every call
// gets names of its own ("brisalen-rot-<pid>-<token>-in.<ext>",
// "brisalen-rot-<pid>-<token>-out.<ext>", the extension last since it picks ImageMagick's
// output format), created exclusively with mode 0600: the temporary folder is shared with
// other users and other rotations. The stored name never enters a local path: ImageMagick
// reads "?", "*", "[...]" and "%" in a path as patterns and frame or number syntax.
#include <cstdint>
#include <span>
#include <string>

#include "base/result.hpp"

namespace brisalen::commands {

struct RotationTempFiles {
  std::string input_path;   // the downloaded copy
  std::string output_path;  // the converted copy, reserved empty for ImageMagick to fill
};

// Creates both files and writes the downloaded bytes into the first. The error is the
// system error text; when writing fails, what was written stays and the reserved output
// file is removed.
// `ext` is the stored copy's extension; one holding anything but ASCII letters and digits
// cannot name a format and goes as "webp", like a name without an extension.
Result<RotationTempFiles> create_rotation_temp_files(const std::string& ext, std::span<const std::uint8_t> downloaded);

// Failures are ignored: nothing more can be done about them.
void remove_rotation_temp_files(const RotationTempFiles& files);

}  // namespace brisalen::commands
