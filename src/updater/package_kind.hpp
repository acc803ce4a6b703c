#pragma once
// What a verified package holds, told by its first bytes: an .msi package, an .exe
// installer, or a ZIP archive with one of them inside.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/result.hpp"
#include "updater/target.hpp"

namespace brisalen::updater {

struct Installer {
  InstallerKind kind = InstallerKind::Msi;
  std::span<const std::uint8_t> view;                // the package itself when it is the installer
  std::optional<std::vector<std::uint8_t>> extracted;  // the installer taken out of a ZIP archive

  std::span<const std::uint8_t> bytes() const {
    return extracted ? std::span<const std::uint8_t>(*extracted) : view;
  }
};

// `package` must outlive the answer when it is not a ZIP archive (the answer views it).
Result<Installer> read_installer(std::span<const std::uint8_t> package);

}  // namespace brisalen::updater
