/*
 * Tells whether a byte span starts with an ELF header matching the running build. The preprocessor
 * picks the expected header layout, class, byte order and machine number from this build's own
 * compilation target. The function then compares the header against them field by field.
 */
#include "updater/this_machine_program.hpp"

#include <elf.h>

#include <cstring>

namespace brisalen::updater {

namespace {

// The running build's own identity, fixed when it was compiled.
#if __SIZEOF_POINTER__ == 8
using Header = Elf64_Ehdr;
constexpr unsigned char kClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif

#if defined(__x86_64__)
constexpr std::uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr std::uint16_t kMachine = EM_386;
#elif defined(__arm__)
constexpr std::uint16_t kMachine = EM_ARM;
#elif defined(__riscv)
constexpr std::uint16_t kMachine = EM_RISCV;
#else
#error "the updater knows no ELF machine number for this processor"
#endif

}  // namespace

bool is_program_for_this_machine(std::span<const std::uint8_t> bytes) {
  // Too few bytes to hold a whole header (64 for a 64-bit build) means the span is not a program
  // for this machine.
  if (bytes.size() < sizeof(Header)) return false;
  Header header;
  // The header is copied out rather than cast, since the span's data carries no alignment
  // guarantee for the header struct.
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return false;
  // Class and byte order match this build's, so the fields read as they stand.
  if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kByteOrder) return false;
  if (header.e_ident[EI_VERSION] != EV_CURRENT) return false;
  if (header.e_type != ET_EXEC && header.e_type != ET_DYN) return false;
  return header.e_machine == kMachine;
}

}  // namespace brisalen::updater
