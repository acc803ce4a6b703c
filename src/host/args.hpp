#pragma once
// Reads one named argument of a request by type. The error is the host's refusal text,
// ready to be the rejection value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/request.hpp"
#include "host/result.hpp"

namespace brisalen::host {

Result<std::string> arg_string(const Request& request, std::string_view key);
// Absent and null both mean none.
Result<std::optional<std::string>> arg_optional_string(const Request& request, std::string_view key);
Result<std::int32_t> arg_i32(const Request& request, std::string_view key);
// Optional argument of any JSON type (host services); absent or null gives nullptr.
const Json* arg_value(const Request& request, std::string_view key);

}  // namespace brisalen::host
