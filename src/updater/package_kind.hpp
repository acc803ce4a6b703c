#pragma once
// What a verified package holds, told by its first bytes: an .msi package, an .exe
// installer, or a ZIP archive with one of them inside.
#include <cstdint>
#include <span>

#include "base/result.hpp"
#include "updater/target.hpp"
#include "updater/update_archive.hpp"

namespace brisalen::updater {

struct Installer {
  InstallerKind kind = InstallerKind::Msi;
  PackageFile file;

  std::span<const std::uint8_t> bytes() const { return file.bytes(); }
};

// `package` must outlive the answer when it is not a ZIP archive (the answer views it).
Result<Installer> read_installer(std::span<const std::uint8_t> package);

}  // namespace brisalen::updater
