#pragma once
// The one reader of a request's named arguments, for commands and host services alike.
// Strict reads answer the host's refusal text, ready to be the rejection value; lenient
// reads (the dialogs' and the process service's options) take a missing or wrongly typed
// value as absent, never as a failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/result.hpp"
#include "host/request.hpp"

namespace brisalen::host {

class ArgumentReader {
 public:
  // Reads `request`'s arguments; the request must outlive the reader.
  explicit ArgumentReader(const Request& request);

  // Strict: a missing key or a bytes payload is refused too.
  Result<std::string> string(std::string_view key) const;
  Result<std::int32_t> i32(std::string_view key) const;
  // Absent and null both mean none; a bytes payload is refused.
  Result<std::optional<std::string>> optional_string(std::string_view key) const;
  // Absent and null both mean none, and so does a bytes payload.
  Result<std::optional<bool>> optional_bool(std::string_view key) const;

  // Lenient.
  const Json* value(std::string_view key) const;                // any type; none when absent or null
  std::optional<std::string> text(std::string_view key) const;  // none unless a string
  bool flag(std::string_view key) const;                        // true only for boolean true
  int integer_or(std::string_view key, int fallback) const;     // the fallback unless an integer
  // A reader of the object under `key` when it is one, else of these same arguments.
  ArgumentReader nested_or_self(std::string_view key) const;

 private:
  ArgumentReader(std::string_view command, const Json& object, bool bytes_payload)
      : command_(command), object_(object), bytes_payload_(bytes_payload) {}
  std::string refusal(std::string_view key, std::string_view reason) const;
  // The value under `key`, or the refusal for a missing key (when required) or a bytes payload.
  Result<const Json*> lookup(std::string_view key, bool required) const;

  std::string_view command_;
  const Json& object_;  // the argument object; an empty one for anything else
  bool bytes_payload_;
};

}  // namespace brisalen::host
