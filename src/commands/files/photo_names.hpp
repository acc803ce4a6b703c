#pragma once
// Which file names a listing treats as photos.
#include <string_view>

namespace brisalen::commands {

// True when the name, lower-cased, ends in ".jpg", ".jpeg", ".png", ".heic" or ".webp".
bool has_photo_extension(std::string_view name);

}  // namespace brisalen::commands
