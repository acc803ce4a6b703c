#include "host/args.hpp"

#include <fmt/format.h>

#include <limits>

namespace brisalen::host {

namespace {

std::string refusal(const Request& request, std::string_view key, std::string_view inner) {
  return fmt::format("invalid args `{}` for command `{}`: {}", key, request.name, inner);
}

// Finds the key, or answers the refusal for a missing key or a bytes payload.
Result<const Json*> lookup(const Request& request, std::string_view key, bool required) {
  if (std::holds_alternative<Bytes>(request.args)) {
    return Error{refusal(request, key,
                         fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload",
                                     request.name, key))};
  }
  const Json& args = std::get<Json>(request.args);
  if (args.is_object()) {
    auto it = args.find(std::string(key));
    if (it != args.end()) return &*it;
  }
  if (!required) return static_cast<const Json*>(nullptr);
  return Error{refusal(request, key, fmt::format("command {} missing required key {}", request.name, key))};
}

}  // namespace

Result<std::string> arg_string(const Request& request, std::string_view key) {
  auto found = lookup(request, key, true);
  if (!found) return std::move(found).take_error();
  const Json& value = **found;
  if (!value.is_string()) {
    return Error{refusal(request, key, fmt::format("invalid type: {}, expected a string", json_kind_text(value)))};
  }
  return value.get<std::string>();
}

Result<std::optional<std::string>> arg_optional_string(const Request& request, std::string_view key) {
  auto found = lookup(request, key, false);
  if (!found) return std::move(found).take_error();
  const Json* value = *found;
  if (value == nullptr || value->is_null()) return std::optional<std::string>{};
  if (!value->is_string()) {
    return Error{refusal(request, key, fmt::format("invalid type: {}, expected a string", json_kind_text(*value)))};
  }
  return std::optional<std::string>{value->get<std::string>()};
}

Result<std::int32_t> arg_i32(const Request& request, std::string_view key) {
  auto found = lookup(request, key, true);
  if (!found) return std::move(found).take_error();
  const Json& value = **found;
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) {
      return Error{refusal(request, key, fmt::format("invalid value: integer `{}`, expected i32", v))};
    }
    return static_cast<std::int32_t>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < lo || v > hi) {
      return Error{refusal(request, key, fmt::format("invalid value: integer `{}`, expected i32", v))};
    }
    return static_cast<std::int32_t>(v);
  }
  return Error{refusal(request, key, fmt::format("invalid type: {}, expected i32", json_kind_text(value)))};
}

const Json* arg_value(const Request& request, std::string_view key) {
  if (!std::holds_alternative<Json>(request.args)) return nullptr;
  const Json& args = std::get<Json>(request.args);
  if (!args.is_object()) return nullptr;
  auto it = args.find(std::string(key));
  if (it == args.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace brisalen::host
