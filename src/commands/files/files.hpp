#pragma once
// Listing, reading and clean-up of local photo folders (synchronous commands).
#include <string>

#include "base/bytes.hpp"
#include "base/json.hpp"
#include "base/result.hpp"

namespace brisalen::commands {

// JSON array of FileEntry objects, directories first, names by their bytes.
Result<Json> list_local_photos(const std::string& folder);
// The bytes of a regular file of at most 1 GiB, answered raw. Blocking: the dispatcher
// runs it on the blocking pool, never on the main thread.
Result<Bytes> read_local_file(const std::string& path);
// Removes from the folder's conversion folder (commands/convert/conversion_layout.hpp) what
// its marker lists, then the marker, then the thumbnail folder and the conversion folder when
// they are left empty; without a marker nothing. Answers JSON null.
Result<Json> cleanup_conversions(const std::string& folder);

}  // namespace brisalen::commands
