#pragma once
// One entry of a folder listing, and the listing's order.
#include <cstdint>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace brisalen::commands {

struct FileEntry {
  std::string name;  // empty when the entry's own name is not valid UTF-8
  std::string path;  // valid UTF-8 (bad sequences replaced)
  std::uint64_t size = 0;
  bool is_directory = false;
};

// {"name","path","size","is_directory"} in this order.
Json to_json(const FileEntry& entry);

// Directories first; then names by their UTF-8 bytes read as unsigned; stable for equal keys.
void sort_file_entries(std::vector<FileEntry>& entries);

}  // namespace brisalen::commands
