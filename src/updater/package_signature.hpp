#pragma once
// The check every package passes before anything else touches it: its minisign
// signature against the compiled key, and the version the signer wrote into the
// trusted comment against the version the manifest announced.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "updater/semver.hpp"

namespace brisalen::updater {

// The "version:" part of a tab-separated trusted comment, leading "v"s removed; none
// when the comment has no such part.
std::optional<std::string> signed_version(std::string_view trusted_comment);

Status verify_package(std::span<const std::uint8_t> package, std::string_view signature_base64,
                      std::string_view public_key_base64, const SemVer& announced_version);

}  // namespace brisalen::updater
