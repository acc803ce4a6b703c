#pragma once
// Request addresses parsed and serialised the way a browser does (WHATWG URL rules) for
// the two schemes a request can use, http and https.
//
// Differences from a browser's parser that we accept (checked in url_test.cpp):
// - Only http and https are parsed; any other scheme (or none) fails, as it could not be
//   sent anyway.
// - A tab, line feed or carriage return anywhere fails. A browser silently deletes them,
//   which would send a request for a name other than the one given.
// - A NUL anywhere fails: a browser strips one at either end (naming another object) and
//   encodes one inside, and libcurl and the logs would read the text only up to it.
// - ASCII host labels are only lowercased; "xn--" labels are not checked for valid
//   punycode. Non-ASCII host names are converted by libcurl's IDN support (libidn2,
//   IDNA2008 with TR46 non-transitional mapping) instead of UTS 46 processing.
// - IPv6 literals are read by inet_pton, which refuses a few odd forms a browser takes
//   (none occur in storage or update endpoints), and serialised as a browser does.
// - Bytes that are not valid UTF-8 are percent-encoded one by one instead of first being
//   replaced by U+FFFD (text read from JSON is always valid UTF-8).
// - "^" stays as it is in a path, as in current Chromium and Node; the newest standard
//   text encodes it. Both name the same stored object.
#include <optional>
#include <string>
#include <string_view>

namespace brisalen::net {

struct Url {
  std::string scheme;                   // "http" or "https"
  std::string userinfo;                 // "user" or "user:password", already encoded; empty when absent
  std::string host;                     // serialised: domain, dotted IPv4 or [IPv6]
  std::string port;                     // empty for the scheme's default port
  std::string path;                     // begins with "/"
  std::optional<std::string> query;     // without "?"
  std::optional<std::string> fragment;  // without "#"

  // The whole address, fragment included: what error texts show.
  std::string href() const;
  // What goes on the wire: the fragment is never sent.
  std::string request_target_url() const;
};

// Nothing when the text is not a valid http(s) address.
std::optional<Url> parse_url(std::string_view input);

namespace url_detail {
// Host parsing for special schemes: the serialised host, or nothing when invalid.
std::optional<std::string> parse_host(std::string_view input);
}  // namespace url_detail

}  // namespace brisalen::net
