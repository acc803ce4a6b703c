#pragma once
// The stored copies a rotation turns, and the names their temporary files are made from.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisalen::commands {

struct RotationTarget {
  std::string name;     // inside the album folder, as answered and quoted in errors
  std::string quality;  // ImageMagick's -quality
};

// The WebP copy (85), its thumbnail (78) and, when it has a name of its own, the source (90).
std::vector<RotationTarget> rotation_targets(const std::string& filename,
                                             const std::optional<std::string>& original_filename);

struct TargetFileName {
  std::string base;  // the name after its last "/"
  std::string ext;   // after the last dot of base (not a leading dot); "webp" without one
  std::string stem;  // base without that extension; "foto" when base is empty
};

TargetFileName target_file_name(std::string_view target_name);

}  // namespace brisalen::commands
