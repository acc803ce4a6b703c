/*
 * Wraps libzip to read a ZIP package held in memory. open builds a buffer source over the caller's
 * bytes, which libzip is told not to free. The handle is discarded, never written back, when the
 * UpdateArchive goes. Entries are then counted, named and read by index, and each libzip failure
 * becomes the same "could not be read" error.
 */
#include "updater/update_archive.hpp"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>

namespace brisalen::updater {

namespace {

Error unreadable(std::string_view reason) {
  return Error{fmt::format("the update archive could not be read: {}", reason)};
}

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

void UpdateArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

bool is_zip_archive(std::span<const std::uint8_t> package) {
  // Matches the well-known signatures: local file header (PK 3 4), end of central directory (PK 5
  // 6) or spanning marker (PK 7 8). Fewer than four bytes is not a ZIP.
  if (package.size() < 4 || package[0] != 'P' || package[1] != 'K') return false;
  return (package[2] == 3 && package[3] == 4) || (package[2] == 5 && package[3] == 6) ||
         (package[2] == 7 && package[3] == 8);
}

Result<UpdateArchive> UpdateArchive::open(std::span<const std::uint8_t> package) {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = nullptr;
  if (zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error); source != nullptr) {
    archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // When opening fails, the source is still owned here and must be freed; on success the archive
    // owns it.
    if (archive == nullptr) zip_source_free(source);
  }
  if (archive == nullptr) {
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    return unreadable(reason);
  }
  zip_error_fini(&error);
  return UpdateArchive(archive);
}

std::size_t UpdateArchive::size() const {
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  // A negative count signals an error and reads as an empty archive.
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::optional<std::string> UpdateArchive::name(std::size_t index) const {
  const char* name = zip_get_name(archive_.get(), index, 0);
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

Result<std::vector<std::uint8_t>> UpdateArchive::read(std::size_t index, std::size_t at_most) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    return unreadable(zip_strerror(archive_.get()));
  }
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive_.get(), index, 0));
  if (!entry) return unreadable(zip_strerror(archive_.get()));
  // The buffer takes the smaller of the entry's stated size and at_most. A read shorter than that
  // is an error, so a truncated entry never comes back as partial bytes.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, at_most)));
  const zip_int64_t got = zip_fread(entry.get(), bytes.data(), bytes.size());
  if (got < 0 || static_cast<zip_uint64_t>(got) != bytes.size()) return unreadable(zip_file_strerror(entry.get()));
  return bytes;
}

}  // namespace brisalen::updater
