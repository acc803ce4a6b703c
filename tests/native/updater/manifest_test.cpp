/*
 * Exercises reading the update manifest and picking a package from it. parse_manifest turns JSON
 * text into a manifest with a version, optional notes and date, per-platform entries or a single
 * url and signature, and the raw document. choose_package then takes the first key from
 * platform_keys that the manifest holds. Errors are checked by their exact text, including
 * position and nesting-depth limits. Target markers and RFC 3339 date checking are covered too,
 * since the manifest's pub_date must pass that check.
 */
#include "updater/manifest.hpp"

#include <gtest/gtest.h>

#include "updater/rfc3339.hpp"
#include "updater/target.hpp"

namespace brisalen::updater {
namespace {

// The installer-specific key comes first and the plain platform key second. choose_package honours
// this order, not the manifest's order.
const std::vector<std::string> kWindowsMsiKeys = {"windows-x86_64-msi", "windows-x86_64"};

TEST(UpdaterManifest, ReadsTheFieldsOfBothForms) {
  // The version "vv0.1.2" is read as "0.1.2", with leading v characters stripped. The unknown
  // field "extra" is kept in raw.
  auto per_platform = parse_manifest(R"({"version":"vv0.1.2","notes":"Fixes","pub_date":"2024-05-01T12:30:00Z",
    "platforms":{"windows-x86_64":{"url":"https://u/p.msi","signature":"c2ln"}},"extra":1})");
  ASSERT_TRUE(per_platform.ok()) << per_platform.error();
  EXPECT_EQ(per_platform->version_text, "0.1.2");
  EXPECT_EQ(per_platform->version.to_string(), "0.1.2");
  EXPECT_EQ(per_platform->notes, "Fixes");
  EXPECT_EQ(per_platform->date, "2024-05-01T12:30:00Z");
  EXPECT_EQ(per_platform->raw["extra"], 1);

  // The name form takes its version from "name" and carries one top-level url and signature with
  // no platforms object. choose_package still returns that single package for any keys.
  auto by_name = parse_manifest(R"({"name":"v0.2.0-beta.1","url":"https://u/p.msi","signature":"c2ln"})");
  ASSERT_TRUE(by_name.ok()) << by_name.error();
  EXPECT_EQ(by_name->version_text, "0.2.0-beta.1");
  EXPECT_FALSE(by_name->platforms);
  EXPECT_EQ(by_name->notes, std::nullopt);
  EXPECT_EQ(by_name->date, std::nullopt);
  auto package = choose_package(*by_name, kWindowsMsiKeys);
  ASSERT_TRUE(package.ok());
  EXPECT_EQ(package->url, "https://u/p.msi");
}

TEST(UpdaterManifest, InvalidManifestsFailWithTheReadersText) {
  struct Case {
    std::string body;
    std::string expected;
  };
  // A platform entry missing url fails even when another entry is complete, so every entry is
  // checked, not only the one that would be chosen.
  const Case cases[] = {
      {R"({"version":"0.1.2","platforms":{"windows-x86_64":{"url":"https://u/p.msi"}}})", "missing field `signature`"},
      {R"({"version":"0.1.2","platforms":{"linux-x86_64":{"signature":"x"},"windows-x86_64":{"url":"u","signature":"s"}}})",
       "missing field `url`"},
      {R"({"version":"0.1.2"})", "missing field `url`"},
      {R"({"platforms":{}})", "missing field `version`"},
      {R"({"version":"0.1.2","pub_date":"2024-13-01T00:00:00Z","platforms":{}})",
       "invalid value for `pub_date`: the 'month' component is out of range"},
      {R"({"version":"0.1.2","pub_date":"yesterday","platforms":{}})",
       "invalid value for `pub_date`: the 'year' component could not be parsed"},
      {R"({"version":"0.1","platforms":{}})",
       "invalid value for `version`: unexpected end of input while parsing version, expected major.minor.patch"},
      {R"({"version":12,"platforms":{}})", "invalid type for `version`: integer `12`, expected a string"},
      {R"({"version":"0.1.2","platforms":{"windows-x86_64":"https://u"}})",
       "invalid type for `windows-x86_64`: string \"https://u\", expected a map with `url` and `signature`"},
      {R"(["0.1.2"])", "invalid type: sequence, expected a map"},
  };
  for (const auto& c : cases) {
    auto result = parse_manifest(c.body);
    ASSERT_FALSE(result.ok()) << c.body;
    EXPECT_EQ(result.error(), c.expected) << c.body;
  }
  auto not_json = parse_manifest("<html>");
  ASSERT_FALSE(not_json.ok());
  // Text that is not JSON reports the line and column where reading stopped.
  EXPECT_TRUE(not_json.error().starts_with("parse error at line 1, column 1")) << not_json.error();
}

// Each would end the program or the check: a stack overflow copying a deep value, an
// exception the reader did not catch.
TEST(UpdaterManifest, HostileManifestsAreParseFailures) {
  // Wraps levels − 1 arrays inside the top-level object, giving a total depth of levels. So
  // nested(64) is accepted and nested(65) is refused.
  const auto nested = [](int levels, std::string inner) {
    return "{\"version\":\"0.1.2\",\"url\":\"u\",\"signature\":\"s\",\"x\":" + std::string(levels - 1, '[') + inner +
           std::string(levels - 1, ']') + "}";
  };
  struct Case {
    std::string body;
    std::string expected;  // empty: the manifest is read
  };
  const Case cases[] = {
      {nested(64, "1"), ""},
      {nested(65, "1"), "parse error at line 1, column 113: nesting deeper than 64 levels"},
      {std::string(100000, '{'), "parse error at line 1, column 65: nesting deeper than 64 levels"},
      {"\n\n" + std::string(70, '['), "parse error at line 3, column 65: nesting deeper than 64 levels"},
      // Brackets inside texts do not nest.
      {nested(2, "\"" + std::string(200, '[') + "\\\"[\""), ""},
      {R"({"version":"0.1.2","url":"u","signature":"s","size":1e400})", "number overflow parsing '1e400'"},
      {R"({"version":"0.1.2","url":"u","signature":"s","size":-1e400})", "number overflow parsing '-1e400'"},
  };
  for (const auto& c : cases) {
    auto result = parse_manifest(c.body);
    // An empty expected text means success. Otherwise the error must match exactly.
    EXPECT_EQ(result.ok() ? std::string() : result.error(), c.expected) << c.body.substr(0, 80);
  }
}

TEST(UpdaterManifest, ChoosesTheFirstPlatformKeyItHolds) {
  auto both = parse_manifest(R"({"version":"0.1.2","platforms":{
    "windows-x86_64":{"url":"plain","signature":"s"},"windows-x86_64-msi":{"url":"msi","signature":"s"}}})");
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(choose_package(*both, kWindowsMsiKeys)->url, "msi");
  EXPECT_EQ(choose_package(*both, {"windows-x86_64"})->url, "plain");

  // A Linux target with no installer kind yields only "linux-x86_64", and the error lists every
  // key that was tried.
  auto none = choose_package(*both, platform_keys({"linux", "x86_64", std::nullopt}));
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error(),
            "None of the fallback platforms `[\"linux-x86_64\"]` were found in the response `platforms` object");
  auto neither = choose_package(parse_manifest(R"({"version":"0.1.2","platforms":{}})").value(), kWindowsMsiKeys);
  EXPECT_EQ(neither.error(),
            "None of the fallback platforms `[\"windows-x86_64-msi\", \"windows-x86_64\"]` were found in the response "
            "`platforms` object");
}

TEST(UpdaterTarget, PlatformKeysFollowTheInstallerMarker) {
  struct Case {
    std::string marker;
    std::vector<std::string> keys;
  };
  // The MSI marker and the NSS marker each put their installer-specific key first. The ZIP marker
  // and an empty marker give only the plain key.
  const Case cases[] = {
      {"BRISALEN_INSTALLER_KIND_MSI", {"windows-x86_64-msi", "windows-x86_64"}},
      {"BRISALEN_INSTALLER_KIND_NSS", {"windows-x86_64-nsis", "windows-x86_64"}},
      {"BRISALEN_INSTALLER_KIND_ZIP", {"windows-x86_64"}},
      {"", {"windows-x86_64"}},
  };
  for (const auto& c : cases) {
    UpdateTarget target{"windows", "x86_64", installer_kind_from_marker(c.marker)};
    EXPECT_EQ(platform_keys(target), c.keys) << c.marker;
  }
  // On a Linux build, the last key for this build's target starts with "linux-".
  EXPECT_EQ(platform_keys(this_build_target()).back().substr(0, 6), "linux-");
}

TEST(UpdaterRfc3339, AcceptsOnlyDateTimesWithAnOffset) {
  // Lower-case t and z are accepted, fractions and offsets are allowed, and 2024 has a 29
  // February.
  for (const char* valid : {"2024-05-01T12:30:00Z", "2024-05-01t12:30:00z", "2024-02-29T00:00:00.123456+02:00",
                            "1999-12-31T23:59:60-05:30"}) {
    EXPECT_TRUE(check_rfc3339(valid).ok()) << valid;
  }
  for (const char* invalid :
       {"2024-05-01", "2024-05-01T12:30:00", "2023-02-29T00:00:00Z", "2024-05-01 12:30:00Z", "2024-05-01T24:00:00Z",
        "2024-05-01T12:30:00.Z", "2024-05-01T12:30:00+0200", "2024-05-01T12:00:60Z", "2024-05-01T12:30:00Zjunk"}) {
    EXPECT_FALSE(check_rfc3339(invalid).ok()) << invalid;
  }
}

}  // namespace
}  // namespace brisalen::updater
