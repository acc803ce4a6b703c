/*
 * Finds out what a downloaded update package is. read_installer checks its first bytes: a zip
 * archive is opened with libzip, and the first entry named .msi or .exe is extracted. A package
 * that starts with "MZ" or with kMsiMagic is used directly as an Nsis or Msi installer, and
 * anything else is an error.
 */
#include "host/updater/package_kind.hpp"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base/ascii_case.hpp"

namespace brisalen::host::updater {

namespace {

// Compared against the start of the package in read_installer; a match makes it an Msi installer.
constexpr std::array<std::uint8_t, 8> kMsiMagic = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool starts_with(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix) {
  return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

bool is_zip(std::span<const std::uint8_t> data) {
  if (data.size() < 4 || data[0] != 'P' || data[1] != 'K') return false;
  // Accepts "PK" followed by one of the byte pairs (3,4), (5,6) or (7,8).
  return (data[2] == 3 && data[3] == 4) || (data[2] == 5 && data[3] == 6) || (data[2] == 7 && data[3] == 8);
}

std::optional<InstallerKind> kind_by_name(std::string_view name) {
  // The case is ignored, so "SETUP.EXE" gives Nsis.
  if (ends_with_ignoring_ascii_case(name, ".msi")) return InstallerKind::Msi;
  if (ends_with_ignoring_ascii_case(name, ".exe")) return InstallerKind::Nsis;
  return std::nullopt;
}

struct ArchiveCloser {
  // zip_discard closes the archive without writing anything back.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

Result<Installer> from_zip(std::span<const std::uint8_t> package) {
  zip_error_t error;
  zip_error_init(&error);
  // The last argument 0 tells libzip not to free the buffer, so the archive reads the package's
  // memory directly.
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  std::unique_ptr<zip_t, ArchiveCloser> archive;
  if (source != nullptr) {
    archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    // libzip takes ownership of the source only when opening succeeds, so on failure it is freed
    // here.
    if (!archive) zip_source_free(source);
  }
  if (!archive) {
    // The text is copied before zip_error_fini releases the error.
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Error{fmt::format("the update archive could not be read: {}", reason)};
  }
  zip_error_fini(&error);

  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) continue;
    auto kind = kind_by_name(stat.name);
    // Entries without a name or size, or whose name does not end in .msi or .exe, are skipped. The
    // first match wins: with "notes.txt", "app.msi" and "app.exe", app.msi is taken.
    if (!kind || (stat.valid & ZIP_STAT_SIZE) == 0) continue;

    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), index, 0));
    if (!entry) return Error{fmt::format("the update archive could not be read: {}", zip_strerror(archive.get()))};
    std::vector<std::uint8_t> bytes(stat.size);
    zip_int64_t read = zip_fread(entry.get(), bytes.data(), bytes.size());
    // A short read counts as a failure, so only the full entry of stat.size bytes is accepted.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
      return Error{fmt::format("the update archive could not be read: {}", zip_file_strerror(entry.get()))};
    }
    // The zip path passes an empty second field and owns the extracted bytes.
    return Installer{*kind, {}, std::move(bytes)};
  }
  return Error{"binary for the current target not found in the archive"};
}

}  // namespace

Result<Installer> read_installer(std::span<const std::uint8_t> package) {
  // The zip check comes first, so an archive is never taken as a bare installer.
  if (is_zip(package)) return from_zip(package);
  static constexpr std::array<std::uint8_t, 2> kExeMagic = {'M', 'Z'};
  // A bare installer passes the package itself in the second field and no owned bytes.
  if (starts_with(package, kExeMagic)) return Installer{InstallerKind::Nsis, package, std::nullopt};
  if (starts_with(package, kMsiMagic)) return Installer{InstallerKind::Msi, package, std::nullopt};
  return Error{"invalid updater binary format"};
}

}  // namespace brisalen::host::updater
