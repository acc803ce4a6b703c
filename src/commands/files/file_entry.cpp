#include "commands/files/file_entry.hpp"

#include <algorithm>

namespace brisalen::commands {

Json to_json(const FileEntry& entry) {
  Json object = Json::object();
  object["name"] = entry.name;
  object["path"] = entry.path;
  object["size"] = entry.size;
  object["is_directory"] = entry.is_directory;
  return object;
}

void sort_file_entries(std::vector<FileEntry>& entries) {
  // std::string compares through char_traits<char>, which orders bytes as unsigned char:
  // code-point order for UTF-8, shorter prefix first.
  std::stable_sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) {
    if (a.is_directory != b.is_directory) return a.is_directory;
    return a.name < b.name;
  });
}

}  // namespace brisalen::commands
