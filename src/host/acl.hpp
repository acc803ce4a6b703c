#pragma once
// The window's permission set: which host-service commands a page may call.
#include <string>
#include <string_view>
#include <vector>

#include "host/app_context.hpp"

namespace brisalen::host {

struct Caller {
  std::string_view window;  // the window's label
  bool local_origin;        // the page comes from the application's own files
};

// Allowed when the denied table does not hold the key and the allowed table holds it with
// a grant matching the caller's window and origin kind.
bool command_allowed(const PermissionSet& permissions, std::string_view key, const Caller& caller);

// Glob match of a scope pattern: "*" matches any run of characters.
bool matches_pattern(std::string_view pattern, std::string_view text);
bool matches_any(const std::vector<std::string>& patterns, std::string_view text);

std::string acl_refusal(std::string_view key);

}  // namespace brisalen::host
