#pragma once
// Where a stored file lives: the storage API's object address and the CDN's public address.
#include <string>
#include <string_view>

#include "commands/upload/upload.hpp"

namespace brisalen::commands {

// endpoint "/" zone "/" folder "/" name, for the upload and the rotation alike. In folder and
// name, "%", "#", "?" and "\" are percent-encoded and nothing else: the HTTP client would
// read them as an escape, a fragment, a query or a "/", so two distinct names would address
// one object. Blanks and the slashes of a folder (".thumbs/" too) travel as given; the
// client encodes what a browser encodes.
std::string object_address(const StorageZoneAccess& access, std::string_view folder, std::string_view name);

// "https://" zone "." CDN domain "/" folder "/" filename, as plain text.
std::string public_address(std::string_view zone, std::string_view folder, std::string_view filename);

}  // namespace brisalen::commands
