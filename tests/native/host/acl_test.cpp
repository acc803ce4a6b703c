/*
 * Checks the permission set compiled into the application context. The tests cover which command
 * keys the main window of the app's own page may call and how many commands each group grants.
 * They also cover which addresses the opener scope matches and how star patterns match. The
 * context is built once and shared by every test.
 */
#include "host/acl.hpp"

#include <gtest/gtest.h>

namespace brisalen::host {
namespace {

const AppContext& context() {
  // A function-local static is built on the first call and reused after that.
  static const AppContext ctx = build_app_context();
  return ctx;
}

TEST(PermissionSet, AllowsWhatThePageUsesAndRefusesTheRest) {
  const Caller main_window{"main", true};
  struct Case {
    const char* key;
    bool allowed;
  };
  // Keys have the form "plugin:<group>|<command>". Matching is case-sensitive, so
  // "plugin:Dialog|open" is refused, and "list_local_photos", a bare name with no plugin prefix,
  // is not in the set.
  const Case cases[] = {
      {"plugin:dialog|open", true},         {"plugin:dialog|message", true},
      {"plugin:updater|check", true},       {"plugin:updater|download_and_install", true},
      {"plugin:process|restart", true},     {"plugin:opener|open_url", true},
      {"plugin:shell|open", true},          {"plugin:resources|close", true},
      {"plugin:window|is_maximized", true}, {"plugin:window|internal_toggle_maximize", true},
      {"plugin:opener|open_path", false},   {"plugin:shell|spawn", false},
      {"plugin:shell|kill", false},         {"plugin:shell|stdin_write", false},
      {"plugin:window|set_title", false},   {"plugin:dialog|ask", false},
      {"plugin:Dialog|open", false},        {"list_local_photos", false},
  };
  for (const auto& c : cases) EXPECT_EQ(command_allowed(context().permissions, c.key, main_window), c.allowed) << c.key;
}

TEST(PermissionSet, GrantsOnlyTheMainWindowOfTheApplicationsOwnPage) {
  // The grant needs the window name "main" and the second Caller flag set; if either differs, the
  // call is refused.
  EXPECT_FALSE(command_allowed(context().permissions, "plugin:dialog|open", Caller{"main", false}));
  EXPECT_FALSE(command_allowed(context().permissions, "plugin:dialog|open", Caller{"other", true}));
  EXPECT_EQ(acl_refusal("plugin:opener|open_path"), "Command plugin:opener|open_path not allowed by ACL");
}

TEST(PermissionSet, HoldsTheGroupsOfTheHostAndItsServices) {
  std::map<std::string, int> per_group;
  for (const auto& [key, grants] : context().permissions.allowed) {
    auto bar = key.find('|');
    // Skips the seven characters of "plugin:" and stops at the bar, so "plugin:window|set_title"
    // counts under "window". This assumes every allowed key has that prefix and a bar.
    per_group[key.substr(7, bar - 7)]++;
    for (const auto& grant : grants) {
      EXPECT_EQ(grant.windows, std::vector<std::string>{"main"});
      EXPECT_TRUE(grant.local);
    }
  }
  const std::map<std::string, int> expected{
      {"app", 8},     {"event", 4},   {"image", 5},  {"menu", 22},  {"path", 8},    {"resources", 1}, {"tray", 12},
      {"webview", 4}, {"window", 28}, {"dialog", 3}, {"opener", 2}, {"process", 2}, {"shell", 2},     {"updater", 4}};
  // Exact counts mean that adding or removing any single grant fails here.
  EXPECT_EQ(per_group, expected);
  EXPECT_TRUE(context().permissions.denied.empty());
}

TEST(OpenerScope, MatchesWebAndMailAddressesOnly) {
  const auto& scope = context().permissions.opener_scope;
  for (const char* url : {"https://brisalen.com/precios", "http://127.0.0.1:8787/", "mailto:a@b.c", "tel:+34600"})
    EXPECT_TRUE(matches_any(scope, url)) << url;
  for (const char* url : {"ftp://example.com/", "file:///etc/passwd", "javascript:alert(1)", "HTTPS://x", ""})
    EXPECT_FALSE(matches_any(scope, url)) << url;
}

TEST(PatternMatch, StarsMatchAnyRun) {
  // "**" spans slashes and spaces. Without a trailing star a pattern must match the whole string,
  // so "main" does not match "mainx".
  EXPECT_TRUE(matches_pattern("**", "/any/path with blanks"));
  EXPECT_TRUE(matches_pattern("a*b*c", "a-b-x-c"));
  EXPECT_FALSE(matches_pattern("a*b*c", "a-b-x-d"));
  EXPECT_TRUE(matches_pattern("main", "main"));
  EXPECT_FALSE(matches_pattern("main", "mainx"));
}

}  // namespace
}  // namespace brisalen::host
