/*
 * Gathers the value of every header named Content-Type, matched without regard to ASCII case, and
 * hands them all to charset_parameter. The label it finds picks the encoding. A missing or unknown
 * label falls back to UTF-8.
 */
#include "net/body_text.hpp"

#include <vector>

#include "base/ascii_case.hpp"
#include "net/encoding/encoding.hpp"
#include "net/media_type.hpp"

namespace brisalen::net {

std::string body_text(const HttpResponse& response) {
  if (response.body_failed) return {};
  std::vector<std::string> content_types;
  for (const auto& [name, value] : response.headers) {
    if (equals_ignoring_ascii_case(name, "Content-Type")) content_types.push_back(value);
  }
  const encoding::Encoding* chosen = nullptr;
  if (auto label = charset_parameter(content_types)) chosen = encoding::for_label(*label);
  return encoding::decode(response.body, chosen != nullptr ? *chosen : encoding::utf8());
}

}  // namespace brisalen::net
