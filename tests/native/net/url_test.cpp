// Request addresses are serialised as a browser serialises them; the expected texts are
// what a WHATWG URL parser (Chromium's, Node's) gives for the same input.
#include "net/url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace brisalen::net {
namespace {

// One input and the href a browser gives for it.
struct UrlCase {
  const char* input;
  // nullopt means parse_url must refuse the input; any text is compared with href() byte for byte.
  std::optional<std::string> href;
};

// Readable case names in test reports.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.input; }

// The fixture holds no state; each INSTANTIATE_TEST_SUITE_P below adds a named group of UrlCase
// values to the one test.
class BrowserFormOfAddress : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BrowserFormOfAddress, MatchesWhatABrowserSerialises) {
  const auto& c = GetParam();
  // parse_url answers an optional that is empty when the input is refused.
  const auto url = parse_url(c.input);
  if (!c.href) {
    // The streamed message is built only when the expectation fails, that is when a value exists,
    // so href() is reached only on a parsed address.
    EXPECT_FALSE(url.has_value()) << c.input << " parsed as " << url->href();
    return;
  }
  // ASSERT ends this case before the dereference below when a valid input was refused.
  ASSERT_TRUE(url.has_value()) << c.input;
  EXPECT_EQ(url->href(), *c.href) << c.input;
}

// Object paths as they are built for storage: spaces and non-ASCII letters become percent-encoded
// UTF-8 (ñ gives %C3%B1), existing escapes such as %23 and malformed ones such as %zz stay as
// written, scheme and host are lower-cased, the default port 443 is dropped, a doubled slash is
// kept, ^ | [ ] stay while ` { } " < > are encoded, and backslashes count as slashes.
INSTANTIATE_TEST_SUITE_P(
    StorageNames, BrowserFormOfAddress,
    ::testing::Values(UrlCase{"http://127.0.0.1:8788/zone/f/IMG 01.webp", "http://127.0.0.1:8788/zone/f/IMG%2001.webp"},
                      UrlCase{"https://storage.bunnycdn.com/zone/F/A/Foto Niño 1.JPG",
                              "https://storage.bunnycdn.com/zone/F/A/Foto%20Ni%C3%B1o%201.JPG"},
                      UrlCase{"http://h/ñandú/€.jpg", "http://h/%C3%B1and%C3%BA/%E2%82%AC.jpg"},
                      UrlCase{"http://127.0.0.1:8788/zone/EVT/ALB/.thumbs/x%231.webp",
                              "http://127.0.0.1:8788/zone/EVT/ALB/.thumbs/x%231.webp"},
                      UrlCase{"HTTPS://Storage.BunnyCDN.com:443/z/a//b/x.webp",
                              "https://storage.bunnycdn.com/z/a//b/x.webp"},
                      UrlCase{"http://h/a b/%20c", "http://h/a%20b/%20c"},
                      UrlCase{"http://h/%zz/%41/100%", "http://h/%zz/%41/100%"},
                      UrlCase{"http://h/a^b`c{d}e|f[g]h\"i<j>k", "http://h/a^b%60c%7Bd%7De|f[g]h%22i%3Cj%3Ek"},
                      UrlCase{"http://h/a;b=c,d!e$f&g(h)i*j+k@l:m~n", "http://h/a;b=c,d!e$f&g(h)i*j+k@l:m~n"},
                      UrlCase{"http://h/a\x01"
                              "b\x7f",
                              "http://h/a%01b%7F"},
                      UrlCase{"http://h\\a\\b", "http://h/a/b"}));

// Single and double dot segments go, also when encoded as %2e in either case; "..%2e" and "..."
// are ordinary names. Trace of the first: a; "." skipped; b pushed; ".." pops b; c pushed; "%2e"
// skipped; "%2E%2e" pops c; d pushed, giving /a/d. A trailing dot segment leaves a trailing slash.
INSTANTIATE_TEST_SUITE_P(DotSegments, BrowserFormOfAddress,
                         ::testing::Values(UrlCase{"http://h/a/./b/../c/%2e/%2E%2e/d", "http://h/a/d"},
                                           UrlCase{"http://h/a/..", "http://h/"},
                                           UrlCase{"http://h/a/.", "http://h/a/"},
                                           UrlCase{"http://h/a/%2e%2e/b", "http://h/b"},
                                           UrlCase{"http://h/..%2e/x", "http://h/..%2e/x"},
                                           UrlCase{"http://h/a/...", "http://h/a/..."}));

// Query and fragment encode different sets: the query encodes the space and the apostrophe, the
// fragment the space and the backtick. A second ? or # is kept as text, and an empty path becomes
// / before ? or #.
INSTANTIATE_TEST_SUITE_P(QueryAndFragment, BrowserFormOfAddress,
                         ::testing::Values(UrlCase{"http://h/a?b c'd#e f`g", "http://h/a?b%20c%27d#e%20f%60g"},
                                           UrlCase{"http://h/ü?ü#ü", "http://h/%C3%BC?%C3%BC#%C3%BC"},
                                           UrlCase{"http://h#frag", "http://h/#frag"},
                                           UrlCase{"http://h/x#a#b", "http://h/x#a#b"},
                                           UrlCase{"http://h?x?y", "http://h/?x?y"}));

INSTANTIATE_TEST_SUITE_P(
    HostsAndPorts, BrowserFormOfAddress,
    ::testing::Values(
        UrlCase{"http://h:80/", "http://h/"}, UrlCase{"https://h:443/", "https://h/"},
        UrlCase{"https://h:80/", "https://h:80/"}, UrlCase{"http://h:0080/", "http://h/"},
        UrlCase{"http://h:/x", "http://h/x"}, UrlCase{"http://h:65536/", std::nullopt},
        UrlCase{"http://h:8a/", std::nullopt}, UrlCase{"http://EXAMPLE.com./", "http://example.com./"},
        UrlCase{"http://%41.com/", "http://a.com/"}, UrlCase{"http://a%2Fb/", std::nullopt},
        UrlCase{"http://a b/", std::nullopt}, UrlCase{"http://Bücher.example/x", "http://xn--bcher-kva.example/x"},
        UrlCase{"http://[::1]:8080/x", "http://[::1]:8080/x"}, UrlCase{"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
        UrlCase{"http://[::ffff:1.2.3.4]/", "http://[::ffff:102:304]/"},
        UrlCase{"http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/"},
        UrlCase{"http://[1:0:0:0:2:0:0:0]/", "http://[1::2:0:0:0]/"}, UrlCase{"http://[::1/", std::nullopt},
        UrlCase{"http://[::1]x/", std::nullopt}, UrlCase{"http://[fe80::1%25eth0]/", std::nullopt},
        UrlCase{"http://0x7f.1/", "http://127.0.0.1/"}, UrlCase{"http://127.1/", "http://127.0.0.1/"},
        UrlCase{"http://0300.0250.1/", "http://192.168.0.1/"}, UrlCase{"http://4294967295/", "http://255.255.255.255/"},
        UrlCase{"http://4294967296/", std::nullopt}, UrlCase{"http://999999999999/", std::nullopt},
        UrlCase{"http://1.2.3.4.5/", std::nullopt}, UrlCase{"http://h.1/", std::nullopt},
        UrlCase{"http://h.0x/", std::nullopt}));

// Surrounding spaces are trimmed and missing or extra slashes after "http:" are tolerated. An
// empty user drops the @, but an empty user with a password stays. Credentials with no host are
// refused, and an empty or relative input has no base to resolve against, so it is refused too.
INSTANTIATE_TEST_SUITE_P(SchemeAndAuthority, BrowserFormOfAddress,
                         ::testing::Values(UrlCase{"  http://h/x  ", "http://h/x"},
                                           UrlCase{"http:///h/x", "http://h/x"}, UrlCase{"http:h/x", "http://h/x"},
                                           UrlCase{"http://u:p@h/", "http://u:p@h/"},
                                           UrlCase{"http://u@h/", "http://u@h/"}, UrlCase{"http://@h/", "http://h/"},
                                           UrlCase{"http://:p@h/", "http://:p@h/"}, UrlCase{"http://u@/", std::nullopt},
                                           UrlCase{"", std::nullopt}, UrlCase{"/zone/folder/x.webp", std::nullopt}));

// Where we part from a browser on purpose (see url.hpp).
INSTANTIATE_TEST_SUITE_P(AcceptedDifferences, BrowserFormOfAddress,
                         ::testing::Values(UrlCase{"http://h/x\ty", std::nullopt},  // a browser deletes the tab
                                           UrlCase{"http://h/x\ny", std::nullopt},  // and the line break
                                           UrlCase{"http://h/x\r\ny", std::nullopt},
                                           UrlCase{"ftp://h/x", std::nullopt},  // parses in a browser; cannot be sent
                                           UrlCase{"file:///tmp/x", std::nullopt}));

// request_target_url is href without its fragment; port 81 stays because it is not the default.
TEST(BrowserFormOfAddressWire, FragmentIsNotSent) {
  const auto url = parse_url("http://h:81/a b?q#f");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->request_target_url(), "http://h:81/a%20b?q");
  EXPECT_EQ(url->href(), "http://h:81/a%20b?q#f");
}

}  // namespace
}  // namespace brisalen::net

namespace brisalen::net {
namespace {

// C calls end a text at its first NUL: an address holding one would name another object
// (a trailing one is even stripped by the URL rules), so it is no address at all.
TEST(BrowserFormOfAddressNul, AnAddressHoldingANulIsRefused) {
  // The explicit lengths keep each NUL inside its std::string, where a plain literal would end at
  // it. The NUL is put at the end, inside the path, at the front, in the query, in the fragment
  // and in the host.
  for (const std::string& input : {std::string("http://h/zone/a.jpg\0", 20), std::string("http://h/zone/a\0b.jpg", 21),
                                   std::string("\0http://h/x", 11), std::string("http://h/x?a\0b", 14),
                                   std::string("http://h/x#a\0b", 14), std::string("http://h\0.evil/x", 16)}) {
    // Every one must be refused, wherever its NUL sits.
    EXPECT_FALSE(parse_url(input).has_value()) << input;
  }
}

// Names that the IDN conversion refuses: each must leave nothing allocated behind (the
// leak check of the sanitizer build sees it).
TEST(BrowserFormOfAddressNul, RefusedInternationalHostsLeaveNothingBehind) {
  // Each host is written as raw bytes; what matters is only that the conversion rejects it, so the
  // leak check covers the failure path.
  for (const char* input :
       {"http://\xF0\x9F\x92\xA9-\xE2\x80\x8D/", "http://xn--\xC3\xA4/", "http://\xE2\x92\x88.com/"}) {
    EXPECT_FALSE(parse_url(input).has_value()) << input;
  }
}

}  // namespace
}  // namespace brisalen::net
