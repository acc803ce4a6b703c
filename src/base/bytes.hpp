#pragma once
// Raw bytes: file contents, request and answer bodies.
#include <cstdint>
#include <vector>

namespace brisalen {

using Bytes = std::vector<std::uint8_t>;

}  // namespace brisalen
