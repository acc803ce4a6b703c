/*
 * Reads the update manifest in stages. A bracket scan refuses overly deep nesting, the JSON reader
 * parses the text, and the fields are then checked one by one into a Release whose errors name the
 * offending key. The version comes from `version` or else `name`, and packages come either from a
 * `platforms` map or from a top-level `url` and `signature`. choose_package then picks the package
 * for the first key the caller prefers.
 */
#include "updater/manifest.hpp"

#include <fmt/format.h>

#include "updater/rfc3339.hpp"

namespace brisalen::updater {

namespace {

Error wrong_type(std::string_view key, const Json& value, std::string_view expected) {
  return Error{fmt::format("invalid type for `{}`: {}, expected {}", key, json_kind_text(value), expected)};
}

Error missing(std::string_view key) { return Error{fmt::format("missing field `{}`", key)}; }

// Absent and null both mean the key is not given.
const Json* find(const Json& object, std::string_view key) {
  // A present `null` is treated like an absent key, so any optional field may be sent as null.
  auto it = object.find(std::string(key));
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

Result<std::optional<std::string>> optional_text(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (value == nullptr) return std::optional<std::string>{};
  if (!value->is_string()) return wrong_type(key, *value, "a string");
  return std::optional<std::string>{value->get<std::string>()};
}

Result<std::string> required_text(const Json& object, std::string_view key) {
  auto value = optional_text(object, key);
  if (!value) return std::move(value).take_error();
  // An absent or null key passes optional_text and is reported here as missing; a present
  // non-string has already failed as a wrong type.
  if (!*value) return missing(key);
  return std::move(**value);
}

Result<PackageEntry> read_entry(const Json& object) {
  auto url = required_text(object, "url");
  if (!url) return std::move(url).take_error();
  auto signature = required_text(object, "signature");
  if (!signature) return std::move(signature).take_error();
  return PackageEntry{std::move(*url), std::move(*signature)};
}

// A manifest nested deeper than this is refused before it is parsed: its value would be
// copied and written out recursively, and 100,000 levels overflow the stack.
constexpr int kMaxNesting = 64;

// The reader's own text for a failure, without nlohmann's "[json.exception.x.n] " tag.
std::string reader_text(const Json::exception& failure) {
  std::string text = failure.what();
  // Only text starting "[json.exception." loses its tag, up to and including the first "] "; other
  // text is kept whole.
  if (auto end = text.find("] "); text.starts_with("[json.exception.") && end != std::string::npos) {
    text.erase(0, end + 2);
  }
  return text;
}

// "parse error at line L, column C: ..." at the bracket that goes one level too deep, the
// form of the reader's other parse errors; nothing when the nesting stays within the limit.
std::optional<std::string> too_deep(std::string_view body) {
  int depth = 0;
  std::size_t line = 1, column = 0;
  bool in_string = false, escaped = false;
  for (char c : body) {
    // Columns count from 1 on each line: the newline itself sets the column to 0, so the next
    // character is column 1.
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    // Brackets inside strings do not count, and an escaped quote such as \" does not end the
    // string.
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      // The 65th unclosed `{` or `[` is the first to fail, so 64 levels are still accepted.
      if (++depth > kMaxNesting) {
        return fmt::format("parse error at line {}, column {}: nesting deeper than {} levels", line, column,
                           kMaxNesting);
      }
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::nullopt;
}

// Every leading "v" is dropped, so "vv1.2.0" becomes "1.2.0".
std::string_view strip_leading_v(std::string_view text) {
  while (!text.empty() && text.front() == 'v') text.remove_prefix(1);
  return text;
}

}  // namespace

Result<Release> parse_manifest(std::string_view body) {
  Release release;
  // The depth scan runs before parsing, so deep input never reaches the recursive reader.
  if (auto deep = too_deep(body)) return Error{std::move(*deep)};
  try {
    release.raw = Json::parse(body);
  } catch (const Json::exception& e) {
    // Not only syntax: a number such as 1e400 is an out_of_range failure of the reader.
    return Error{reader_text(e)};
  }
  const Json& manifest = release.raw;
  if (!manifest.is_object()) return Error{fmt::format("invalid type: {}, expected a map", json_kind_text(manifest))};

  // `name` is looked at only when `version` is absent or null; version_key follows the key
  // actually used so that errors name it.
  std::string_view version_key = "version";
  const Json* version = find(manifest, version_key);
  if (version == nullptr) {
    version_key = "name";
    version = find(manifest, version_key);
  }
  if (version == nullptr) return missing("version");
  if (!version->is_string()) return wrong_type(version_key, *version, "a string");
  release.version_text = std::string(strip_leading_v(version->get_ref<const std::string&>()));
  auto parsed = SemVer::parse(release.version_text);
  // The version is checked after the "v"s are removed, so "v1.0.0" parses as 1.0.0.
  if (!parsed) return Error{fmt::format("invalid value for `{}`: {}", version_key, parsed.error())};
  release.version = std::move(*parsed);

  auto notes = optional_text(manifest, "notes");
  if (!notes) return std::move(notes).take_error();
  release.notes = std::move(*notes);

  auto date = optional_text(manifest, "pub_date");
  if (!date) return std::move(date).take_error();
  if (*date) {
    // pub_date is only checked and is kept as the published text.
    if (auto valid = check_rfc3339(**date); !valid) return Error{"invalid value for `pub_date`: " + valid.error()};
    release.date = std::move(*date);
  }

  // With a `platforms` map the top-level url and signature are not read and `package` stays empty.
  // Without one, `package` is set and `platforms` stays empty, which choose_package relies on.
  if (const Json* platforms = find(manifest, "platforms")) {
    if (!platforms->is_object()) return wrong_type("platforms", *platforms, "a map");
    std::vector<std::pair<std::string, PackageEntry>> entries;
    // Entries keep the manifest's order. Any entry that is not a map with both string fields fails
    // the whole manifest.
    for (const auto& [key, value] : platforms->items()) {
      if (!value.is_object()) return wrong_type(key, value, "a map with `url` and `signature`");
      auto entry = read_entry(value);
      if (!entry) return std::move(entry).take_error();
      entries.emplace_back(key, std::move(*entry));
    }
    release.platforms = std::move(entries);
  } else {
    auto entry = read_entry(manifest);
    if (!entry) return std::move(entry).take_error();
    release.package = std::move(*entry);
  }
  return release;
}

Result<PackageEntry> choose_package(const Release& release, const std::vector<std::string>& keys) {
  if (!release.platforms) return *release.package;
  // The caller's key order decides, not the manifest's: keys {"a", "b"} return a's entry even when
  // b comes first in `platforms`.
  for (const auto& key : keys) {
    for (const auto& [name, entry] : *release.platforms) {
      if (name == key) return entry;
    }
  }
  return Error{fmt::format("None of the fallback platforms `{}` were found in the response `platforms` object",
                           render_key_list(keys))};
}

std::string render_key_list(const std::vector<std::string>& keys) {
  std::string out = "[";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += ", ";
    // Each key is written as a JSON string, so it appears quoted and escaped, as in
    // ["windows-x86_64"].
    out += dump_compact(Json(keys[i]));
  }
  return out + "]";
}

}  // namespace brisalen::updater
