#pragma once
// Where a stored file lives: the storage API's object address and the CDN's public address.
#include <string>
#include <string_view>

#include "commands/upload/upload.hpp"

namespace brisalen::commands {

// "#", "?" and "\" would start a query or a fragment or be read as "/", so a name holding
// one would address another object; they alone are percent-encoded. Blanks, "%" and the
// slashes of a folder travel as given (the HTTP client encodes what a browser encodes).
std::string escape_object_name(std::string_view name);

// endpoint "/" zone "/" folder "/" name_in_folder, with folder escaped; name_in_folder must
// already be escaped (the rotation puts ".thumbs/" in front of an escaped name).
std::string object_address(const StorageZoneAccess& access, std::string_view folder, std::string_view name_in_folder);

// "https://" zone "." CDN domain "/" folder "/" filename, as plain text.
std::string public_address(std::string_view zone, std::string_view folder, std::string_view filename);

}  // namespace brisalen::commands
