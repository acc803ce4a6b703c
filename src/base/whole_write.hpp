#pragma once
// Writing a whole buffer to a file descriptor, the one way every layer does it.
#include <cstdint>
#include <span>

namespace brisalen {

// Writes every byte, going on after short writes and interruptions. False: errno says why.
bool write_whole(int fd, std::span<const std::uint8_t> bytes);

}  // namespace brisalen
