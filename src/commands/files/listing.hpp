#pragma once
// The listing's walk over a folder's entries, kept apart from opening the folder so that a
// stream whose steps fail can be tried.
#include <dirent.h>

#include <functional>
#include <string>

#include "base/json.hpp"
#include "base/result.hpp"

namespace brisalen::commands {

// One readdir step: the next entry; null with errno 0 at the end; null with errno set for a
// step that failed.
using DirectoryStep = std::function<const dirent*()>;

// The answer of list_local_photos for the entries `next` delivers from `folder`.
Result<Json> list_entries(const std::string& folder, const DirectoryStep& next);

}  // namespace brisalen::commands
