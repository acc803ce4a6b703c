/*
 * Rotates each stored copy of one photo in turn by handing it to rotate_stored_copy, and answers
 * the names of the copies it stored back.
 */
#include <fmt/format.h>

#include "commands/upload/rotate_stored_copy.hpp"
#include "commands/upload/rotation_targets.hpp"
#include "commands/upload/upload.hpp"

namespace brisalen::commands {

async::Task<Result<std::vector<std::string>>> rotate_photo_bunny(StorageZoneAccess access, std::string folder,
                                                                 std::string filename,
                                                                 std::optional<std::string> original_filename,
                                                                 std::int32_t degrees) {
  std::vector<std::string> turned;
  // One copy at a time; the first failure ends the rotation and leaves earlier copies turned.
  const std::vector<RotationTarget> targets = rotation_targets(filename, original_filename);
  for (const RotationTarget& target : targets) {
    auto outcome = co_await rotate_stored_copy(access, folder, target, degrees);
    if (!outcome.ok()) co_return std::move(outcome).take_error();
    // An Absent copy, one that answered 404 on download, is skipped without error, so a missing
    // thumbnail or source does not stop the rotation.
    if (outcome.value() == CopyRotation::Stored) turned.push_back(target.name);
  }
  // This is an error only when every target was Absent: with no separate original, both the WebP
  // copy and its thumbnail answered 404.
  if (turned.empty()) co_return Error{fmt::format("No se encontró ningún fichero de {} en Bunny", filename)};
  co_return turned;
}

}  // namespace brisalen::commands
