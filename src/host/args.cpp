/*
 * Reads typed command arguments from an IPC request's JSON object. The strict readers string,
 * optional_string and i32 go through lookup, and on a bad key they answer a refusal naming the key
 * and the command. The lenient readers treat a missing or null key as absent and quietly fall
 * back. A bytes payload makes every strict read fail, while the lenient readers see an empty
 * object.
 */
#include "host/args.hpp"

#include <fmt/format.h>

#include <limits>

namespace brisalen::host {

namespace {

// Bytes, or any JSON that is not an object, is read as one shared empty object, so lookups find
// nothing instead of failing on the type.
const Json& object_of(const Request& request) {
  static const Json empty = Json::object();
  if (const auto* json = std::get_if<Json>(&request.args); json != nullptr && json->is_object()) return *json;
  return empty;
}

}  // namespace

ArgumentReader::ArgumentReader(const Request& request)
    : ArgumentReader(request.name, object_of(request), std::holds_alternative<Bytes>(request.args)) {}

std::string ArgumentReader::refusal(std::string_view key, std::string_view reason) const {
  return fmt::format("invalid args `{}` for command `{}`: {}", key, command_, reason);
}

Result<const Json*> ArgumentReader::lookup(std::string_view key, bool required) const {
  // Checked before the key, so every strict read of a bytes payload fails, even for an optional
  // key.
  if (bytes_payload_) {
    return Error{refusal(
        key,
        fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", command_, key))};
  }
  if (auto it = object_.find(key); it != object_.end()) return &*it;
  // An optional read gets a null pointer rather than an error, and each reader below must test for
  // it.
  if (!required) return static_cast<const Json*>(nullptr);
  return Error{refusal(key, fmt::format("command {} missing required key {}", command_, key))};
}

Result<std::string> ArgumentReader::string(std::string_view key) const {
  return lookup(key, true).and_then([&](const Json* value) -> Result<std::string> {
    if (!value->is_string()) {
      return Error{refusal(key, fmt::format("invalid type: {}, expected a string", json_kind_text(*value)))};
    }
    return value->get<std::string>();
  });
}

Result<std::optional<std::string>> ArgumentReader::optional_string(std::string_view key) const {
  return lookup(key, false).and_then([&](const Json* value) -> Result<std::optional<std::string>> {
    // An explicit JSON null counts the same as a missing key.
    if (value == nullptr || value->is_null()) return std::optional<std::string>{};
    if (!value->is_string()) {
      return Error{refusal(key, fmt::format("invalid type: {}, expected a string", json_kind_text(*value)))};
    }
    return std::optional<std::string>{value->get<std::string>()};
  });
}

Result<std::int32_t> ArgumentReader::i32(std::string_view key) const {
  return lookup(key, true).and_then([&](const Json* value) -> Result<std::int32_t> {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are checked first: 3000000000 fits the unsigned read but exceeds 2147483647
    // and is refused.
    if (value->is_number_unsigned()) {
      auto v = value->get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(hi)) {
        return Error{refusal(key, fmt::format("invalid value: integer `{}`, expected i32", v))};
      }
      return static_cast<std::int32_t>(v);
    }
    // Negative integers land here: -5 passes, while -3000000000 is below the i32 minimum and is
    // refused. A floating number falls through to the type error.
    if (value->is_number_integer()) {
      auto v = value->get<std::int64_t>();
      if (v < lo || v > hi) return Error{refusal(key, fmt::format("invalid value: integer `{}`, expected i32", v))};
      return static_cast<std::int32_t>(v);
    }
    return Error{refusal(key, fmt::format("invalid type: {}, expected i32", json_kind_text(*value)))};
  });
}

Result<std::optional<bool>> ArgumentReader::optional_bool(std::string_view key) const {
  // This goes through value, not lookup, so a bytes payload, a missing key and a null all read as
  // absent; a present value that is not a boolean is still refused.
  const Json* found = value(key);
  if (found == nullptr) return std::optional<bool>{};
  if (!found->is_boolean()) {
    return Error{refusal(key, fmt::format("invalid type: {}, expected a boolean", json_kind_text(*found)))};
  }
  return std::optional<bool>{found->get<bool>()};
}

const Json* ArgumentReader::value(std::string_view key) const {
  auto it = object_.find(key);
  // A null is treated as missing by every lenient reader that uses this.
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> ArgumentReader::text(std::string_view key) const {
  const Json* found = value(key);
  // A present value that is not a string reads as absent rather than as an error.
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

bool ArgumentReader::flag(std::string_view key) const {
  const Json* found = value(key);
  // True only for a present boolean true; a missing key, a null or any other type reads as false.
  return found != nullptr && found->is_boolean() && found->get<bool>();
}

int ArgumentReader::integer_or(std::string_view key, int fallback) const {
  const Json* found = value(key);
  // Only JSON integers count; a string "5" or a floating number gives the fallback.
  return found != nullptr && found->is_number_integer() ? found->get<int>() : fallback;
}

ArgumentReader ArgumentReader::nested_or_self(std::string_view key) const {
  const Json* nested = value(key);
  // When key holds no object, the reader reads itself, so flat and nested argument shapes read
  // alike; a nested reader is never in bytes mode.
  if (nested == nullptr || !nested->is_object()) return *this;
  return ArgumentReader(command_, *nested, false);
}

}  // namespace brisalen::host
