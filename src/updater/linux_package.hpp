#pragma once
// What a verified package holds on Linux, where an update is the new program itself: an ELF
// executable for this machine, bare or as the one such entry of a ZIP archive.
#include <cstdint>
#include <span>

#include "base/result.hpp"
#include "updater/update_archive.hpp"

namespace brisalen::updater {

using NewProgram = PackageFile;

// An archive holding no such program, or more than one, fails with "binary for the current
// target not found in the archive" (which of several to install would be a guess); entry
// names are never used. Anything else that is not the program fails with "invalid updater
// binary format". `package` must outlive the answer when it is not a ZIP archive.
Result<NewProgram> read_new_program(std::span<const std::uint8_t> package);

}  // namespace brisalen::updater
