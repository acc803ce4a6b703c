#include "net/body_text.hpp"

#include "net/encoding/encoding.hpp"
#include "net/media_type.hpp"

namespace brisalen::net {

std::string body_text(const HttpResponse& response) {
  if (response.body_failed) return {};
  const encoding::Encoding* chosen = nullptr;
  if (auto content_type = response.header("Content-Type")) {
    if (auto label = charset_parameter(*content_type)) chosen = encoding::for_label(*label);
  }
  return encoding::decode(response.body, chosen != nullptr ? *chosen : encoding::utf8());
}

}  // namespace brisalen::net
