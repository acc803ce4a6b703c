/*
 * Decides whether a page may call a command. A grant matches when it is for the caller's origin
 * kind and one of its window patterns matches the label. A matching deny grant outranks any allow.
 * The glob matcher uses no recursion and remembers only the last star.
 */
#include "host/acl.hpp"

#include <fmt/format.h>

namespace brisalen::host {

namespace {

bool grant_matches(const Grant& grant, const Caller& caller) {
  // A grant for local pages never matches a remote page, and one for remote pages never matches a
  // local page.
  if (grant.local != caller.local_origin) return false;
  for (const auto& pattern : grant.windows)
    if (matches_pattern(pattern, caller.window)) return true;
  return false;
}

bool any_grant_matches(const std::map<std::string, std::vector<Grant>>& table, std::string_view key,
                       const Caller& caller) {
  auto it = table.find(std::string(key));
  if (it == table.end()) return false;
  for (const auto& grant : it->second)
    if (grant_matches(grant, caller)) return true;
  return false;
}

}  // namespace

bool command_allowed(const PermissionSet& permissions, std::string_view key, const Caller& caller) {
  // Denied is checked first, so a caller matched in both tables is refused.
  if (any_grant_matches(permissions.denied, key, caller)) return false;
  return any_grant_matches(permissions.allowed, key, caller);
}

bool matches_pattern(std::string_view pattern, std::string_view text) {
  // Iterative glob with backtracking to the last star: linear for the patterns we hold.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // Records the star's position and the text position it starts from; at first the star
      // matches an empty run.
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // After a star, a mismatch lets the star swallow one more character and retries. For "a*c"
      // on "abbc", mark moves from 1 to 2 to 3 until "c" matches.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool matches_any(const std::vector<std::string>& patterns, std::string_view text) {
  for (const auto& pattern : patterns)
    if (matches_pattern(pattern, text)) return true;
  return false;
}

std::string acl_refusal(std::string_view key) { return fmt::format("Command {} not allowed by ACL", key); }

}  // namespace brisalen::host
