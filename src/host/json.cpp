#include "host/json.hpp"

namespace brisalen {

std::string to_valid_utf8(std::string_view bytes) {
  // Let the JSON writer do the replacement, then unquote: one well-tested decoder.
  Json text = std::string(bytes);
  std::string quoted = text.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
  return Json::parse(quoted).get<std::string>();
}

}  // namespace brisalen
