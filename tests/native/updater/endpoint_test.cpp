/*
 * Checks the two helpers that turn a configured update address into the address actually fetched.
 * expand_endpoint fills in the target, architecture, current version and installer kind, whether
 * the double-brace placeholders are written literally or percent-encoded. check_transport accepts
 * or refuses an address by its scheme and by the build's insecure-transport flag.
 */
#include "updater/endpoint.hpp"

#include <gtest/gtest.h>

namespace brisalen::updater {
namespace {

TEST(UpdaterEndpoint, FillsTheVariablesInBothSpellings) {
  UpdateTarget msi{"windows", "x86_64", InstallerKind::Msi};
  EXPECT_EQ(expand_endpoint("https://u/{{target}}/{{arch}}/{{current_version}}?kind={{bundle_type}}", "0.1.1", msi),
            "https://u/windows/x86_64/0.1.1?kind=msi");
  EXPECT_EQ(expand_endpoint("https://u/%7B%7Btarget%7D%7D-%7B%7Barch%7D%7D/%7B%7Bcurrent_version%7D%7D", "0.1.1", msi),
            "https://u/windows-x86_64/0.1.1");
  // With no installer kind, the bundle_type placeholder becomes "unknown" rather than an empty
  // text.
  EXPECT_EQ(expand_endpoint("https://u/{{bundle_type}}", "0.1.1", {"linux", "x86_64", std::nullopt}),
            "https://u/unknown");
  EXPECT_EQ(expand_endpoint("https://u/desktop/latest.json", "0.1.1", msi), "https://u/desktop/latest.json");
}

TEST(UpdaterEndpoint, PlainHttpOnlyWhenTheBuildAllowsIt) {
  struct Case {
    std::string address;
    bool allow_insecure;
    bool allowed;
  };
  // The scheme is matched without regard to case. Plain http passes only with allow_insecure, and
  // other schemes or text with no scheme fail even then.
  const Case cases[] = {
      {"https://updates.brisalen.com/desktop/latest.json", false, true},
      {"HTTPS://updates.brisalen.com/desktop/latest.json", false, true},
      {"http://updates.brisalen.com/desktop/latest.json", false, false},
      {"http://127.0.0.1:8789/desktop/latest.json", true, true},
      {"file:///etc/passwd", true, false},
      {"no scheme at all", true, false},
  };
  for (const auto& c : cases) {
    auto result = check_transport(c.address, c.allow_insecure);
    // The address is streamed into the failure message so that a failing row names itself.
    EXPECT_EQ(result.ok(), c.allowed) << c.address;
  }
  EXPECT_EQ(check_transport("http://u/latest.json", false).error(),
            "Refusing to fetch an update over an insecure transport: http://u/latest.json (only https is allowed)");
}

}  // namespace
}  // namespace brisalen::updater
