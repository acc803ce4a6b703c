/*
 * Turns a verified package into the program to install. A ZIP archive is searched for the single
 * entry whose header marks it as a program for this machine, and that entry is read whole.
 * Anything else must itself be such a program and is used as a view of the package.
 */
#include "updater/linux_package.hpp"

#include <elf.h>

#include "updater/this_machine_program.hpp"
#include "updater/update_archive.hpp"

namespace brisalen::updater {

namespace {

// Enough of an entry for its ELF header, whichever the class.
constexpr std::size_t kHeaderBytes = sizeof(Elf64_Ehdr);

Result<NewProgram> from_zip(std::span<const std::uint8_t> package) {
  auto archive = UpdateArchive::open(package);
  if (!archive) return std::move(archive).take_error();
  std::optional<std::size_t> found;
  for (std::size_t index = 0; index < archive->size(); ++index) {
    auto head = archive->read(index, kHeaderBytes);
    if (!head) return std::move(head).take_error();
    if (!is_program_for_this_machine(*head)) continue;
    // A second match fails at once: two programs for this machine leave no single one to install.
    if (found) return Error{"binary for the current target not found in the archive"};
    found = index;
  }
  if (!found) return Error{"binary for the current target not found in the archive"};
  auto program = archive->read(*found);
  if (!program) return std::move(program).take_error();
  // The entry's bytes are owned by the answer, so it does not depend on `package` staying alive.
  return NewProgram{{}, std::move(program).value()};
}

}  // namespace

Result<NewProgram> read_new_program(std::span<const std::uint8_t> package) {
  if (is_zip_archive(package)) return from_zip(package);
  if (is_program_for_this_machine(package)) return NewProgram{package, std::nullopt};
  return Error{"invalid updater binary format"};
}

}  // namespace brisalen::updater
