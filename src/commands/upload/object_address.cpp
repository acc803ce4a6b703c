/*
 * Builds the two addresses of a stored file. object_address escapes folder and name for the
 * storage API through append_escaped. public_address joins zone, CDN domain, folder and filename
 * with nothing escaped.
 */
#include "commands/upload/object_address.hpp"

namespace brisalen::commands {

namespace {

// Copies byte by byte and replaces only the four listed characters, so "a#b?.jpg" becomes
// "a%23b%3F.jpg"; every other byte, multi-byte UTF-8 included, passes unchanged.
void append_escaped(std::string& out, std::string_view name) {
  for (char c : name) {
    switch (c) {
      case '%': out += "%25"; break;
      case '#': out += "%23"; break;
      case '?': out += "%3F"; break;
      case '\\': out += "%5C"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::string object_address(const StorageZoneAccess& access, std::string_view folder, std::string_view name) {
  std::string address = access.endpoint;
  address += '/';
  address += access.zone;
  address += '/';
  append_escaped(address, folder);
  address += '/';
  append_escaped(address, name);
  return address;
}

std::string public_address(std::string_view zone, std::string_view folder, std::string_view filename) {
  std::string address = "https://";
  address += zone;
  address += '.';
  address += BRISALEN_STORAGE_CDN_DOMAIN;
  address += '/';
  address += folder;
  address += '/';
  address += filename;
  return address;
}

}  // namespace brisalen::commands
