#pragma once
// What a Linux update must be: an ELF executable this machine runs, told by its header.
#include <cstdint>
#include <span>

namespace brisalen::updater {

// The header names this build's class (32 or 64 bits), byte order and processor, and an
// executable (a plain or a position-independent one). Only the first bytes are read, so a
// caller may pass just the start of a file.
bool is_program_for_this_machine(std::span<const std::uint8_t> bytes);

}  // namespace brisalen::updater
