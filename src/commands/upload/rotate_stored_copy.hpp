#pragma once
// Turns one stored copy: download, ImageMagick, upload back under the same name.
#include <cstdint>
#include <string>

#include "async/task.hpp"
#include "base/result.hpp"
#include "commands/upload/rotation_targets.hpp"
#include "commands/upload/upload.hpp"

namespace brisalen::commands {

enum class CopyRotation { Stored, Absent };

async::Task<Result<CopyRotation>> rotate_stored_copy(StorageZoneAccess access, std::string folder,
                                                     RotationTarget target, std::int32_t degrees);

}  // namespace brisalen::commands
