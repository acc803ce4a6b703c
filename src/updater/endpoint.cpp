/*
 * Expands the placeholders of an update address and checks its scheme. Both steps work on the
 * plain text, without parsing the address any further.
 */
#include "updater/endpoint.hpp"

#include <fmt/format.h>

#include <utility>

#include "base/ascii_case.hpp"

namespace brisalen::updater {

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // Searching resumes after the inserted text, so a value that itself contains the placeholder is
  // not expanded again and the loop ends.
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

std::string lowercase_scheme(std::string_view address) {
  // An address without a colon has no scheme: the empty result is refused by check_transport.
  auto colon = address.find(':');
  if (colon == std::string_view::npos) return {};
  return ascii_lowercase(address.substr(0, colon));
}

}  // namespace

std::string expand_endpoint(std::string_view address, std::string_view current_version, const UpdateTarget& target) {
  const std::pair<std::string_view, std::string_view> variables[] = {
      {"current_version", current_version},
      {"target", target.os},
      {"arch", target.arch},
      {"bundle_type", installer_kind_name(target.kind)},
  };
  std::string out(address);
  for (auto [name, value] : variables) {
    // The doubled braces in the format string produce a literal "{{target}}". For example,
    // "/{{target}}/{{arch}}" with os linux and arch x86_64 becomes "/linux/x86_64".
    replace_all(out, fmt::format("{{{{{}}}}}", name), value);
    // Only the upper-case escape form %7B/%7D is matched.
    replace_all(out, fmt::format("%7B%7B{}%7D%7D", name), value);
  }
  return out;
}

Status check_transport(std::string_view address, bool allow_insecure_transport) {
  auto scheme = lowercase_scheme(address);
  if (scheme == "https") return ok_status();
  if (scheme == "http" && allow_insecure_transport) return ok_status();
  return Error{
      fmt::format("Refusing to fetch an update over an insecure transport: {} (only https is allowed)", address)};
}

}  // namespace brisalen::updater
