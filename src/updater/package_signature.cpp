/*
 * Checks a downloaded package before it is used. Its minisign signature must verify against the
 * public key. Then any version the signer put into the trusted comment must equal the version the
 * manifest announced.
 */
#include "updater/package_signature.hpp"

#include <fmt/format.h>

#include "updater/minisign.hpp"

namespace brisalen::updater {

std::optional<std::string> signed_version(std::string_view trusted_comment) {
  constexpr std::string_view kPrefix = "version:";
  while (true) {
    // Each tab-separated part is tried in turn, and the first starting with "version:" wins: for
    // "timestamp:1\tversion:v1.2.3" the answer is "1.2.3".
    auto tab = trusted_comment.find('\t');
    auto part = trusted_comment.substr(0, tab);
    if (part.starts_with(kPrefix)) {
      part.remove_prefix(kPrefix.size());
      while (!part.empty() && part.front() == 'v') part.remove_prefix(1);
      return std::string(part);
    }
    if (tab == std::string_view::npos) return std::nullopt;
    trusted_comment.remove_prefix(tab + 1);
  }
}

Status verify_package(std::span<const std::uint8_t> package, std::string_view signature_base64,
                      std::string_view public_key_base64, const SemVer& announced_version) {
  auto key = minisign::decode_public_key(public_key_base64);
  if (!key) return std::move(key).take_error();
  auto signature = minisign::decode_signature(signature_base64);
  if (!signature) return std::move(signature).take_error();
  // The version is read only after the signature verifies, so the comment it comes from is covered
  // by the global signature.
  if (auto verified = minisign::verify(*key, *signature, package); !verified) return verified;

  auto version_text = signed_version(signature->trusted_comment);
  // A comment without a version part passes on the signature alone.
  if (!version_text) return ok_status();
  // A signed version that does not even parse cannot match the announced one.
  auto version = SemVer::parse(*version_text);
  if (!version || !(*version == announced_version)) {
    return Error{fmt::format(
        "The update was signed for version {} but the update endpoint announced version {}. The endpoint response "
        "may have been tampered with to force installing a different release.",
        *version_text, announced_version.to_string())};
  }
  return ok_status();
}

}  // namespace brisalen::updater
