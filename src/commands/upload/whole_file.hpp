#pragma once
// Whole-file reads for the transfers: the file is held in memory and sent as one body.
#include <cstdint>
#include <string>
#include <vector>

#include "host/result.hpp"

namespace brisalen::commands {

// The file's bytes, or the system error text ("No such file or directory (os error 2)").
// Blocking: call it from the blocking pool.
Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path);

}  // namespace brisalen::commands
