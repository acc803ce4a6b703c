#pragma once
// Answers keep their key order, and invalid UTF-8 never throws: it becomes U+FFFD.
#include <nlohmann/json.hpp>
#include <string>

namespace brisalen {

using Json = nlohmann::ordered_json;

inline std::string dump_compact(const Json& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The kind of a JSON value as type-mismatch texts name it ("integer `5`", "string \"x\"", "map").
std::string json_kind_text(const Json& value);

}  // namespace brisalen
