/*
 * Scans ImageMagick's standard error line by line for a warning whose message, cut before the
 * quoted file name, mentions corruption or a premature end in any ASCII case.
 */
#include "commands/convert/magick_warnings.hpp"

#include <string>

#include "base/ascii_case.hpp"

namespace brisalen::commands {

namespace {

// "convert: <message> `<file>' @ warning/<coder>/<handler>/<line>."
bool line_warns_of_damage(std::string_view line) {
  // Lines without the warning marker, errors included, never count.
  const std::size_t marker = line.find(" @ warning/");
  if (marker == std::string_view::npos) return false;
  std::string_view message = line.substr(0, marker);
  if (const std::size_t quote = message.find(" `"); quote != std::string_view::npos) message = message.substr(0, quote);
  const std::string lower = ascii_lowercase(message);
  return lower.find("corrupt") != std::string::npos || lower.find("premature end") != std::string::npos;
}

}  // namespace

bool warns_of_damaged_input(std::string_view standard_error) {
  while (!standard_error.empty()) {
    const std::size_t end = standard_error.find('\n');
    if (line_warns_of_damage(standard_error.substr(0, end))) return true;
    // A last line without a newline is still tested before the loop stops.
    if (end == std::string_view::npos) break;
    standard_error.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace brisalen::commands
