#include "commands/files/photo_names.hpp"

#include <array>

namespace brisalen::commands {

namespace {

constexpr std::array<std::string_view, 5> photo_extensions = {"jpg", "jpeg", "png", "heic", "webp"};

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_folded(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  std::string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (ascii_lower(tail[i]) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

bool has_photo_extension(std::string_view name) {
  // Under full Unicode lower-casing no non-ASCII character becomes ".", "b", "c", "e", "g",
  // "h", "j", "n", "p" or "w" (the Kelvin sign's "k" is the only ASCII result), so folding
  // ASCII letters of the tail decides the same.
  for (std::string_view extension : photo_extensions) {
    if (name.size() > extension.size() && ends_with_folded(name, extension) &&
        name[name.size() - extension.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

}  // namespace brisalen::commands
