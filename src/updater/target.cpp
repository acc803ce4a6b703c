/*
 * Derives the installer kind from a packaging marker and turns a target into the ordered platform
 * keys that pick a manifest entry. This build's own target is fixed at compile time.
 */
#include "updater/target.hpp"

namespace brisalen::updater {

std::optional<InstallerKind> installer_kind_from_marker(std::string_view marker) {
  if (marker.size() < 3) return std::nullopt;
  // Only the last three characters count: "BUILD-NSS" gives Nsis, while "MS" is too short and
  // gives none.
  auto tail = marker.substr(marker.size() - 3);
  if (tail == "MSI") return InstallerKind::Msi;
  if (tail == "NSS") return InstallerKind::Nsis;
  return std::nullopt;
}

std::string_view installer_kind_name(std::optional<InstallerKind> kind) {
  if (!kind) return "unknown";
  return *kind == InstallerKind::Msi ? "msi" : "nsis";
}

std::vector<std::string> platform_keys(const UpdateTarget& target) {
  std::string base = target.os + "-" + target.arch;
  std::vector<std::string> keys;
  if (target.kind) keys.push_back(base + "-" + std::string(installer_kind_name(target.kind)));
  keys.push_back(std::move(base));
  return keys;
}

UpdateTarget this_build_target() {
#if defined(__aarch64__)
  const char* arch = "aarch64";
#else
  const char* arch = "x86_64";
#endif
  return UpdateTarget{"linux", arch, std::nullopt};
}

}  // namespace brisalen::updater
