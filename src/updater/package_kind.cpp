/*
 * Tells which installer a verified package holds. A ZIP archive is searched by entry name and
 * anything else is judged by its first bytes. The result carries either the archive entry's own
 * bytes or a view of the package.
 */
#include "updater/package_kind.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "base/ascii_case.hpp"
#include "updater/update_archive.hpp"

namespace brisalen::updater {

namespace {

constexpr std::array<std::uint8_t, 8> kMsiMagic = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool starts_with(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix) {
  return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

// Matching is by suffix and ignores ASCII case, so "Setup.EXE" counts as an .exe installer.
std::optional<InstallerKind> kind_by_name(std::string_view name) {
  if (ends_with_ignoring_ascii_case(name, ".msi")) return InstallerKind::Msi;
  if (ends_with_ignoring_ascii_case(name, ".exe")) return InstallerKind::Nsis;
  return std::nullopt;
}

Result<Installer> from_zip(std::span<const std::uint8_t> package) {
  auto archive = UpdateArchive::open(package);
  if (!archive) return std::move(archive).take_error();
  for (std::size_t index = 0; index < archive->size(); ++index) {
    auto name = archive->name(index);
    // Entries without a name are skipped. The first entry whose name ends in .msi or .exe is
    // returned, and later ones are not looked at.
    auto kind = name ? kind_by_name(*name) : std::nullopt;
    if (!kind) continue;
    auto bytes = archive->read(index);
    if (!bytes) return std::move(bytes).take_error();
    return Installer{*kind, PackageFile{{}, std::move(bytes).value()}};
  }
  return Error{"binary for the current target not found in the archive"};
}

}  // namespace

Result<Installer> read_installer(std::span<const std::uint8_t> package) {
  if (is_zip_archive(package)) return from_zip(package);
  static constexpr std::array<std::uint8_t, 2> kExeMagic = {'M', 'Z'};
  // Bytes beginning with "MZ" are taken as an .exe installer; this is checked before the
  // eight-byte .msi prefix.
  if (starts_with(package, kExeMagic)) return Installer{InstallerKind::Nsis, PackageFile{package, std::nullopt}};
  if (starts_with(package, kMsiMagic)) return Installer{InstallerKind::Msi, PackageFile{package, std::nullopt}};
  return Error{"invalid updater binary format"};
}

}  // namespace brisalen::updater
