#pragma once
// minisign public keys and signatures (Ed25519): the legacy form signs the bytes
// themselves, the pre-hashed form their BLAKE2b-512 digest. The trusted comment is
// bound to the signature by a second, global signature.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace brisalen::updater::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// From the standard base64 text of a public-key file (comment line, key line).
Result<PublicKey> decode_public_key(std::string_view file_base64);

// From the standard base64 text of a signature file (untrusted comment, signature,
// trusted comment, global signature).
Result<Signature> decode_signature(std::string_view file_base64);

Status verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data);

}  // namespace brisalen::updater::minisign
