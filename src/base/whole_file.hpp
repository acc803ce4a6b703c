#pragma once
// Reading a whole file into memory, the one way every layer does it.
#include <string>

#include "base/bytes.hpp"
#include "base/result.hpp"

namespace brisalen {

// The file's bytes, or the system error text ("No such file or directory (os error 2)").
// Blocking: off the main thread and the workers, call it from the blocking pool. A file
// larger than memory throws std::bad_alloc or std::length_error.
Result<Bytes> read_whole_file(const std::string& path);

}  // namespace brisalen
