/*
 * Parses an http or https address into the parts of a Url and serialises it back, percent-encoding
 * each part with its own set. parse_url works from the outside in. It rejects NUL and trims the
 * ends, reads the scheme, cuts off the fragment and then the query, splits the authority into
 * userinfo, host and port, and resolves the path last. request_target_url joins the parts without
 * the fragment; href adds it back.
 */
#include "net/url.hpp"

#include <fmt/format.h>

#include <vector>

#include "base/ascii_case.hpp"

namespace brisalen::net {

namespace {

bool is_ascii_alpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The percent-encode sets of the URL rules. Every byte outside printable ASCII is encoded
// in all of them (UTF-8 text is so encoded byte by byte).
bool in_c0_control_set(unsigned char c) { return c < 0x20 || c > 0x7E; }
bool in_fragment_set(unsigned char c) {
  return in_c0_control_set(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
bool in_query_set(unsigned char c) {
  return in_c0_control_set(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
bool in_special_query_set(unsigned char c) { return in_query_set(c) || c == '\''; }
bool in_path_set(unsigned char c) { return in_query_set(c) || c == '?' || c == '`' || c == '{' || c == '}'; }
// On top of the path set this encodes '/', ':', ';', '=', '@', '|' and '[' through '^'. The only
// ':' left in userinfo is the one joining name and password.
bool in_userinfo_set(unsigned char c) {
  return in_path_set(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || (c >= '[' && c <= '^') ||
         c == '|';
}

// Each encoded byte becomes two uppercase hex digits: a space gives "%20", and the UTF-8 bytes of
// "é" give "%C3%A9". '%' is in no set, so escapes already present pass through.
template <class InSet>
void append_encoded(std::string& out, std::string_view text, InSet in_set) {
  for (unsigned char c : text) {
    if (in_set(c)) {
      out += fmt::format("%{:02X}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
}

template <class InSet>
std::string encoded(std::string_view text, InSet in_set) {
  std::string out;
  out.reserve(text.size());
  append_encoded(out, text, in_set);
  return out;
}

// Segments are compared after encoding, which leaves '.' and '%' alone, so "%2e" and "%2E" count
// as a dot.
bool is_single_dot(std::string_view s) { return s == "." || equals_ignoring_ascii_case(s, "%2e"); }
bool is_double_dot(std::string_view s) {
  return s == ".." || equals_ignoring_ascii_case(s, ".%2e") || equals_ignoring_ascii_case(s, "%2e.") ||
         equals_ignoring_ascii_case(s, "%2e%2e");
}

bool is_path_separator(char c) { return c == '/' || c == '\\'; }

// Path of a special URL: "\" separates like "/", dot segments are resolved.
std::string parse_path(std::string_view text) {
  // Only one leading separator is dropped. The rest splits at each '/' or '\', keeping empty
  // segments, so "/a//b" stays "/a//b".
  if (!text.empty() && is_path_separator(text.front())) text.remove_prefix(1);
  std::vector<std::string> segments;
  for (;;) {
    std::size_t end = 0;
    while (end < text.size() && !is_path_separator(text[end])) ++end;
    const bool last = end == text.size();
    std::string segment = encoded(text.substr(0, end), in_path_set);
    // For "/a/./b/../c", "." is dropped and ".." removes b, giving "/a/c". A final dot segment
    // leaves an empty last segment, so "/a/.." gives "/" and "/a/." gives "/a/".
    if (is_double_dot(segment)) {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (is_single_dot(segment)) {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(std::move(segment));
    }
    if (last) break;
    text.remove_prefix(end + 1);
  }
  std::string path;
  for (const auto& segment : segments) {
    path += '/';
    path += segment;
  }
  return path.empty() ? "/" : path;
}

std::optional<std::string> parse_port(std::string_view text, std::string_view scheme) {
  // An empty port, as in "host:", means none.
  if (text.empty()) return std::string();
  unsigned long value = 0;
  for (unsigned char c : text) {
    if (!is_ascii_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checking after each digit stops a long digit run before it can overflow.
    if (value > 65535) return std::nullopt;
  }
  if ((scheme == "http" && value == 80) || (scheme == "https" && value == 443)) return std::string();
  return std::to_string(value);
}

bool is_c0_or_space(unsigned char c) { return c <= 0x20; }

}  // namespace

// A query that is present but empty still gives a bare "?", and an empty userinfo adds no "@".
std::string Url::request_target_url() const {
  std::string out = scheme + "://";
  if (!userinfo.empty()) out += userinfo + "@";
  out += host;
  if (!port.empty()) out += ":" + port;
  out += path;
  if (query) out += "?" + *query;
  return out;
}

std::string Url::href() const {
  std::string out = request_target_url();
  if (fragment) out += "#" + *fragment;
  return out;
}

std::optional<Url> parse_url(std::string_view input) {
  // A NUL is checked before trimming, so even one at either end fails rather than being trimmed
  // away.
  if (input.find('\0') != std::string_view::npos) return std::nullopt;
  while (!input.empty() && is_c0_or_space(static_cast<unsigned char>(input.front()))) input.remove_prefix(1);
  while (!input.empty() && is_c0_or_space(static_cast<unsigned char>(input.back()))) input.remove_suffix(1);
  // Tab, CR and LF may sit at the trimmed ends but not inside.
  if (input.find_first_of("\t\n\r") != std::string_view::npos) return std::nullopt;

  // Scheme.
  if (input.empty() || !is_ascii_alpha(static_cast<unsigned char>(input.front()))) return std::nullopt;
  std::size_t colon = 0;
  while (colon < input.size()) {
    const auto c = static_cast<unsigned char>(input[colon]);
    if (c == ':') break;
    if (!is_ascii_alpha(c) && !is_ascii_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    ++colon;
  }
  if (colon == input.size()) return std::nullopt;
  Url url;
  for (char c : input.substr(0, colon)) url.scheme += ascii_lower(c);
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  input.remove_prefix(colon + 1);

  // Fragment and query are cut off first: neither can hold the other's start.
  if (auto hash = input.find('#'); hash != std::string_view::npos) {
    url.fragment = encoded(input.substr(hash + 1), in_fragment_set);
    input = input.substr(0, hash);
  }
  if (auto question = input.find('?'); question != std::string_view::npos) {
    url.query = encoded(input.substr(question + 1), in_special_query_set);
    input = input.substr(0, question);
  }

  // Authority: any number of slashes (either kind) lead to it.
  while (!input.empty() && is_path_separator(input.front())) input.remove_prefix(1);
  // Zero slashes work too, so "http:example.com/x" reaches host example.com. The authority runs to
  // the next separator of either kind.
  std::size_t authority_end = 0;
  while (authority_end < input.size() && !is_path_separator(input[authority_end])) ++authority_end;
  std::string_view authority = input.substr(0, authority_end);
  input.remove_prefix(authority_end);

  if (auto at = authority.rfind('@'); at != std::string_view::npos) {
    std::string_view credentials = authority.substr(0, at);
    authority.remove_prefix(at + 1);
    const auto split = credentials.find(':');
    std::string username = encoded(credentials.substr(0, split), in_userinfo_set);
    std::string password =
        split == std::string_view::npos ? std::string() : encoded(credentials.substr(split + 1), in_userinfo_set);
    url.userinfo = password.empty() ? username : username + ":" + password;
  }

  // The port follows the last ":" outside an IPv6 literal.
  std::string_view host_text = authority;
  std::string_view port_text;
  bool has_port = false;
  {
    // "[::1]:8080" splits into host "[::1]" and port "8080".
    bool in_brackets = false;
    for (std::size_t i = 0; i < authority.size(); ++i) {
      if (authority[i] == '[') in_brackets = true;
      if (authority[i] == ']') in_brackets = false;
      if (authority[i] == ':' && !in_brackets) {
        host_text = authority.substr(0, i);
        port_text = authority.substr(i + 1);
        has_port = true;
        break;
      }
    }
  }
  if (host_text.empty()) return std::nullopt;
  auto host = url_detail::parse_host(host_text);
  if (!host) return std::nullopt;
  url.host = std::move(*host);
  if (has_port) {
    auto port = parse_port(port_text, url.scheme);
    if (!port) return std::nullopt;
    url.port = std::move(*port);
  }

  url.path = parse_path(input);
  return url;
}

}  // namespace brisalen::net
