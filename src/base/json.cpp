/*
 * Names a JSON value's kind for type-mismatch texts; scalars quote their compact dump, so a string
 * shows with its JSON quotes, as in "string \"x\"".
 */
#include "base/json.hpp"

#include <fmt/format.h>

namespace brisalen {

std::string json_kind_text(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return fmt::format("boolean `{}`", value.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return fmt::format("integer `{}`", dump_compact(value));
    case Json::value_t::number_float: return fmt::format("floating point `{}`", dump_compact(value));
    case Json::value_t::string: return fmt::format("string {}", dump_compact(value));
    case Json::value_t::array: return "sequence";
    // Objects land here, as do binary and discarded values.
    default: return "map";
  }
}

}  // namespace brisalen
