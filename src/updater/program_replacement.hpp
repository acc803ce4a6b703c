#pragma once
// Installing an update on Linux, where the update is the new program itself (an ELF
// executable): it is written beside the running program under a new name and renamed over
// it in one step. The file at the program's path is always a whole program, old or new; the
// running process keeps its old image until it is started again.
#include <cstdint>
#include <span>
#include <string>

#include "base/result.hpp"

namespace brisalen::updater {

// Blocking. A folder that cannot be written (a program installed for the whole system) fails
// before anything is created or changed.
Status replace_program(std::span<const std::uint8_t> program, const std::string& program_path);

}  // namespace brisalen::updater
