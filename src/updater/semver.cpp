/*
 * Parses and orders semantic versions. parse peels off build metadata after the first '+', then a
 * pre-release after the first '-', and then requires exactly three numeric parts. compare ranks by
 * the three numbers, then puts a release above its pre-releases, then compares pre-release
 * identifiers part by part. Build metadata comes last, so only identical versions compare equal.
 */
#include "updater/semver.hpp"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace brisalen::updater {

namespace {

bool is_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool is_identifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  return true;
}

Result<std::uint64_t> parse_number(std::string_view s, std::string_view what) {
  if (!is_digits(s)) return Error{fmt::format("invalid {} version number", what)};
  // Leading zeros are refused, so "01" is invalid while "0" and "10" are fine.
  if (s.size() > 1 && s[0] == '0') return Error{fmt::format("invalid leading zero in {} version number", what)};
  std::uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reports an error when the digits exceed 64 bits, so 18446744073709551616 is
  // reported as too large.
  if (ec != std::errc() || ptr != s.data() + s.size()) return Error{fmt::format("{} version number too large", what)};
  return v;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    auto pos = s.find(sep, start);
    // An empty text or adjacent separators give empty parts: "1..2" splits into "1", "" and "2",
    // which later checks refuse.
    parts.push_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return parts;
}

Status check_identifiers(std::string_view s, bool numeric_no_leading_zero, std::string_view what) {
  for (auto part : split(s, '.')) {
    if (!is_identifier(part)) return Error{fmt::format("invalid {} identifier", what)};
    // Build metadata passes false here, so "001" is allowed in build metadata but not in a
    // pre-release.
    if (numeric_no_leading_zero && is_digits(part) && part.size() > 1 && part[0] == '0') {
      return Error{fmt::format("invalid leading zero in {} identifier", what)};
    }
  }
  return ok_status();
}

std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
  auto pa = split(a, '.');
  auto pb = split(b, '.');
  for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
    bool na = is_digits(pa[i]);
    bool nb = is_digits(pb[i]);
    if (na && nb) {
      // For digit strings without leading zeros, the shorter one is smaller, and equal lengths
      // compare by characters. This avoids converting numbers that may not fit in 64 bits.
      if (pa[i].size() != pb[i].size()) return pa[i].size() <=> pb[i].size();
      if (auto c = pa[i].compare(pb[i]); c != 0) return c <=> 0;
    } else if (na != nb) {
      return na ? std::strong_ordering::less : std::strong_ordering::greater;  // numeric ranks lower
    } else if (auto c = pa[i].compare(pb[i]); c != 0) {
      return c <=> 0;
    }
  }
  // When all shared parts are equal, more parts rank higher: "alpha" is below "alpha.1".
  return pa.size() <=> pb.size();
}

}  // namespace

Result<SemVer> SemVer::parse(std::string_view text) {
  if (text.empty()) return Error{"empty string, expected a semver version"};
  SemVer v;
  std::string_view core = text;
  // The '+' is split off first, so a '-' inside build metadata, as in "1.0.0+build-5", is not read
  // as a pre-release.
  if (auto plus = core.find('+'); plus != std::string_view::npos) {
    v.build = std::string(core.substr(plus + 1));
    core = core.substr(0, plus);
    if (auto s = check_identifiers(v.build, false, "build metadata"); !s) return std::move(s).take_error();
  }
  if (auto dash = core.find('-'); dash != std::string_view::npos) {
    v.pre = std::string(core.substr(dash + 1));
    core = core.substr(0, dash);
    if (auto s = check_identifiers(v.pre, true, "pre-release"); !s) return std::move(s).take_error();
  }
  auto parts = split(core, '.');
  if (parts.size() != 3) return Error{"unexpected end of input while parsing version, expected major.minor.patch"};
  auto major = parse_number(parts[0], "major");
  if (!major) return std::move(major).take_error();
  auto minor = parse_number(parts[1], "minor");
  if (!minor) return std::move(minor).take_error();
  auto patch = parse_number(parts[2], "patch");
  if (!patch) return std::move(patch).take_error();
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

std::string SemVer::to_string() const {
  std::string s = fmt::format("{}.{}.{}", major, minor, patch);
  if (!pre.empty()) s += "-" + pre;
  if (!build.empty()) s += "+" + build;
  return s;
}

std::strong_ordering compare(const SemVer& a, const SemVer& b) {
  if (a.major != b.major) return a.major <=> b.major;
  if (a.minor != b.minor) return a.minor <=> b.minor;
  if (a.patch != b.patch) return a.patch <=> b.patch;
  // A version without a pre-release ranks above one with it, so 1.0.0 is above 1.0.0-rc.1.
  if (a.pre.empty() != b.pre.empty()) return a.pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  if (!a.pre.empty()) {
    if (auto c = compare_identifiers(a.pre, b.pre); c != 0) return c;
  }
  // Build metadata has no precedence of its own; order it so that equal means identical.
  if (a.build.empty() != b.build.empty())
    return a.build.empty() ? std::strong_ordering::less : std::strong_ordering::greater;
  // Two empty build texts each split into one empty part and compare equal.
  return compare_identifiers(a.build, b.build);
}

}  // namespace brisalen::updater
