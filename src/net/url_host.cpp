// Hosts of http(s) addresses: IPv6 literals, IPv4 numbers in every form a browser takes
// (127.1, 0x7f.0.0.1), and domains, lowercased or converted to punycode.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <locale.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ascii_case.hpp"
#include "base/percent_decoding.hpp"
#include "net/url.hpp"

namespace brisalen::net::url_detail {

namespace {

std::optional<std::string> serialise_ipv6(std::string_view literal) {
  std::string inner(literal);
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET6, inner.c_str(), bytes.data()) != 1) return std::nullopt;
  std::array<unsigned, 8> pieces{};
  for (std::size_t i = 0; i < 8; ++i) pieces[i] = bytes[2 * i] << 8 | bytes[2 * i + 1];
  // The first longest run of two or more zero pieces is compressed.
  std::size_t best_start = 8, best_length = 1;
  for (std::size_t i = 0; i < 8;) {
    if (pieces[i] != 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < 8 && pieces[j] == 0) ++j;
    if (j - i > best_length) {
      best_start = i;
      best_length = j - i;
    }
    i = j;
  }
  std::string out = "[";
  for (std::size_t i = 0; i < 8; ++i) {
    if (i == best_start) {
      out += i == 0 ? "::" : ":";
      i += best_length - 1;
      continue;
    }
    out += fmt::format("{:x}", pieces[i]);
    if (i != 7) out += ":";
  }
  return out + "]";
}

// One part of an IPv4 address: decimal, octal with a leading 0, hex with 0x.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int radix = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    radix = 16;
    text.remove_prefix(2);
  } else if (text.size() >= 2 && text[0] == '0') {
    radix = 8;
    text.remove_prefix(1);
  }
  std::uint64_t value = 0;
  for (unsigned char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0 || digit >= radix) return std::nullopt;
    // Saturate: anything this large is out of range anyway.
    value = value > (std::uint64_t{1} << 40) ? value : value * radix + digit;
  }
  return value;
}

std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts;
}

bool ends_in_a_number(std::string_view host) {
  auto parts = split_dots(host);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const auto last = parts.back();
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view host) {
  auto parts = split_dots(host);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (auto part : parts) {
    auto number = parse_ipv4_number(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  const std::size_t n = numbers.size();
  if (numbers.back() >= (std::uint64_t{1} << (8 * (5 - n)))) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < n; ++i) address += numbers[i] << (8 * (3 - i));
  return fmt::format("{}.{}.{}.{}", address >> 24 & 255, address >> 16 & 255, address >> 8 & 255, address & 255);
}

// Non-ASCII names go through libcurl's IDN support (libidn2); nothing when it refuses them.
// libidn2 reads the name in the locale's charset, so the conversion runs under a UTF-8
// locale for this thread only, whatever the program's locale is.
std::optional<std::string> to_punycode(const std::string& domain) {
  locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) return std::nullopt;
  const locale_t previous = ::uselocale(utf8);
  struct Restore {
    locale_t previous, utf8;
    ~Restore() {
      ::uselocale(previous);
      ::freelocale(utf8);
    }
  } restore{previous, utf8};

  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  if (!handle) return std::nullopt;
  const std::string probe = "http://" + domain + "/";
  if (curl_url_set(handle.get(), CURLUPART_URL, probe.c_str(), 0) != CURLUE_OK) return std::nullopt;
  char* host = nullptr;
  const CURLUcode got = curl_url_get(handle.get(), CURLUPART_HOST, &host, CURLU_PUNYCODE);
  // libcurl may hand the host back even when the conversion fails: it is ours to free.
  std::unique_ptr<char, decltype(&curl_free)> owned(host, &curl_free);
  if (got != CURLUE_OK || host == nullptr) return std::nullopt;
  std::string out(host);
  for (unsigned char c : out) {
    if (c >= 0x80) return std::nullopt;
  }
  return out;
}

bool is_forbidden_domain_byte(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return true;
  switch (c) {
    case '#':
    case '%':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|': return true;
    default: return false;
  }
}

}  // namespace

std::optional<std::string> parse_host(std::string_view input) {
  if (input.front() == '[') {
    if (input.back() != ']' || input.size() < 3) return std::nullopt;
    return serialise_ipv6(input.substr(1, input.size() - 2));
  }
  std::string domain = percent_decode(input);
  bool ascii = true;
  for (unsigned char c : domain) ascii = ascii && c < 0x80;
  if (ascii) {
    domain = ascii_lowercase(domain);
  } else {
    // Checked before conversion too: libcurl must not see a "/" or "@" as structure.
    for (unsigned char c : domain) {
      if (c < 0x80 && is_forbidden_domain_byte(c)) return std::nullopt;
    }
    auto converted = to_punycode(domain);
    if (!converted) return std::nullopt;
    domain = std::move(*converted);
  }
  if (domain.empty()) return std::nullopt;
  for (unsigned char c : domain) {
    if (is_forbidden_domain_byte(c)) return std::nullopt;
  }
  if (ends_in_a_number(domain)) return parse_ipv4(domain);
  return domain;
}

}  // namespace brisalen::net::url_detail
