#pragma once
// Listing, reading and clean-up of local photo folders (synchronous commands).
#include <string>

#include "base/bytes.hpp"
#include "base/json.hpp"
#include "base/result.hpp"

namespace brisalen::commands {

// JSON array of FileEntry objects, directories first, names by their bytes.
Result<Json> list_local_photos(const std::string& folder);
// The file's bytes, answered raw.
Result<Bytes> read_local_file(const std::string& path);
// Removes <folder>/webp; answers JSON null.
Result<Json> cleanup_conversions(const std::string& folder);

}  // namespace brisalen::commands
