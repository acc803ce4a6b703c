#pragma once
// Reading a ZIP update package in memory: its entries' names and contents. Nothing is ever
// written to disk from here, so an entry's name can lead nowhere.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.hpp"

struct zip;  // libzip's archive

namespace brisalen::updater {

// "PK" followed by one of the ZIP signatures' second halves.
bool is_zip_archive(std::span<const std::uint8_t> package);

// What a package delivers (the program, the installer): the package itself, or the entry
// taken out of a ZIP archive.
struct PackageFile {
  std::span<const std::uint8_t> view;                  // the package itself when it is the file
  std::optional<std::vector<std::uint8_t>> extracted;  // the file taken out of a ZIP archive

  std::span<const std::uint8_t> bytes() const { return extracted ? std::span<const std::uint8_t>(*extracted) : view; }
};

class UpdateArchive {
 public:
  // `package` must outlive the archive. A failure is "the update archive could not be
  // read: " and libzip's reason.
  static Result<UpdateArchive> open(std::span<const std::uint8_t> package);

  std::size_t size() const;
  // None when the entry's name cannot be read.
  std::optional<std::string> name(std::size_t index) const;
  // The entry's first `at_most` bytes (all of them by default).
  Result<std::vector<std::uint8_t>> read(std::size_t index,
                                         std::size_t at_most = std::numeric_limits<std::size_t>::max()) const;

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  explicit UpdateArchive(zip* archive) : archive_(archive) {}
  std::unique_ptr<zip, Closer> archive_;
};

}  // namespace brisalen::updater
