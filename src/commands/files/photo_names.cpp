#include "commands/files/photo_names.hpp"

#include <array>

#include "base/ascii_case.hpp"

namespace brisalen::commands {

namespace {

constexpr std::array<std::string_view, 5> photo_extensions = {"jpg", "jpeg", "png", "heic", "webp"};

}  // namespace

bool has_photo_extension(std::string_view name) {
  // Under full Unicode lower-casing no non-ASCII character becomes ".", "b", "c", "e", "g",
  // "h", "j", "n", "p" or "w" (the Kelvin sign's "k" is the only ASCII result), so folding
  // ASCII letters of the tail decides the same.
  for (std::string_view extension : photo_extensions) {
    if (name.size() > extension.size() && ends_with_ignoring_ascii_case(name, extension) &&
        name[name.size() - extension.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

}  // namespace brisalen::commands
