/*
 * Lists the copies a rotation turns, and splits a stored name into base, extension and stem for
 * its temporary files.
 */
#include "commands/upload/rotation_targets.hpp"

namespace brisalen::commands {

std::vector<RotationTarget> rotation_targets(const std::string& filename,
                                             const std::optional<std::string>& original_filename) {
  std::vector<RotationTarget> targets;
  targets.push_back({filename, "85"});
  targets.push_back({".thumbs/" + filename, "78"});
  // An original with the same name as the WebP copy would turn one object twice, so the original
  // is added only when its name differs.
  if (original_filename && *original_filename != filename) {
    targets.push_back({*original_filename, "90"});
  }
  return targets;
}

TargetFileName target_file_name(std::string_view target_name) {
  TargetFileName parts;
  const auto slash = target_name.rfind('/');
  parts.base = std::string(slash == std::string_view::npos ? target_name : target_name.substr(slash + 1));
  const auto dot = parts.base.rfind('.');
  // dot != 0 keeps a leading dot as part of the name: ".hidden" gets ext "webp" and stem
  // ".hidden", while ".thumbs/a.jpg" gives base "a.jpg", ext "jpg" and stem "a".
  if (dot != std::string::npos && dot != 0) {
    parts.ext = parts.base.substr(dot + 1);
    parts.stem = parts.base.substr(0, dot);
  } else {
    parts.ext = "webp";
    parts.stem = parts.base;
  }
  if (parts.base.empty()) parts.stem = "foto";
  return parts;
}

}  // namespace brisalen::commands
