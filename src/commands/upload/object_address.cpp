#include "commands/upload/object_address.hpp"

namespace brisalen::commands {

std::string escape_object_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    switch (c) {
      case '#': out += "%23"; break;
      case '?': out += "%3F"; break;
      case '\\': out += "%5C"; break;
      default: out += c;
    }
  }
  return out;
}

std::string object_address(const StorageZoneAccess& access, std::string_view folder, std::string_view name_in_folder) {
  std::string address = access.endpoint;
  address += '/';
  address += access.zone;
  address += '/';
  address += escape_object_name(folder);
  address += '/';
  address += name_in_folder;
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
