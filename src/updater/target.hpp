#pragma once
// What the updater installs for: the operating system, the processor and the installer
// kind. They pick the manifest's platform entry and fill the endpoint's variables.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/installer.hpp"

namespace brisalen::updater {

using platform::InstallerKind;

struct UpdateTarget {
  std::string os;                     // "windows", "linux"
  std::string arch;                   // "x86_64"
  std::optional<InstallerKind> kind;  // none: unknown
};

// The packaging step writes a fixed text into the program whose last three letters
// name the installer: "MSI" or "NSS"; anything else leaves the kind unknown.
std::optional<InstallerKind> installer_kind_from_marker(std::string_view marker);

// "msi", "nsis", or "unknown".
std::string_view installer_kind_name(std::optional<InstallerKind> kind);

// The platform keys tried in order: "{os}-{arch}-{kind}" (only when the kind is known),
// then "{os}-{arch}".
std::vector<std::string> platform_keys(const UpdateTarget& target);

// This build: no installer marker is written into Linux builds, so the kind is unknown.
UpdateTarget this_build_target();

}  // namespace brisalen::updater
