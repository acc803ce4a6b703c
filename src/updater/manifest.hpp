#pragma once
// The update manifest the server publishes, read and checked field by field.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "base/result.hpp"
#include "updater/semver.hpp"

namespace brisalen::updater {

struct PackageEntry {
  std::string url;
  std::string signature;  // base64 of the minisign signature file
};

struct Release {
  SemVer version;
  std::string version_text;         // as published, leading "v"s removed
  std::optional<std::string> date;  // `pub_date` as published (checked RFC 3339)
  std::optional<std::string> notes;
  // Either a package per platform key (in the manifest's order) or one for every platform.
  std::optional<std::vector<std::pair<std::string, PackageEntry>>> platforms;
  std::optional<PackageEntry> package;
  Json raw;  // the whole manifest as received
};

// The error is the reader's text: a parse error, "missing field `signature`", ...
Result<Release> parse_manifest(std::string_view body);

// The package of the first key that `platforms` holds, or the top-level one.
Result<PackageEntry> choose_package(const Release& release, const std::vector<std::string>& keys);

// ["windows-x86_64-msi", "windows-x86_64"]: how the tried keys appear in the error.
std::string render_key_list(const std::vector<std::string>& keys);

}  // namespace brisalen::updater
