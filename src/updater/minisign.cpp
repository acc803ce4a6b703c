/*
 * Decodes minisign key and signature files and checks signatures with libsodium. Each file arrives
 * as base64 of the whole file. It is decoded and split into lines, and the lines holding key or
 * signature data are decoded again and cut into fixed-size fields. verify then needs matching key
 * ids, a valid Ed25519 signature over the data or its digest, and a valid global signature over
 * the signature and trusted comment.
 */
#include "updater/minisign.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace brisalen::updater::minisign {

namespace {

constexpr std::string_view kInvalidEncoding = "Invalid encoding in minisign data";
constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

bool ensure_sodium() {
  // sodium_init runs once, on the first call, because the function-local static is initialised
  // only then; later calls reuse its answer.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Strict standard base64 (padding required, nothing else allowed).
std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  if (!ensure_sodium()) return std::nullopt;
  // There are up to 3 bytes for every 4 characters, plus 3 spare for a final partial group; the
  // decoded length then trims the buffer.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    // A trailing carriage return is dropped, so CRLF files split the same way, and a final newline
    // adds no empty line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, const std::uint8_t* from) {
  std::copy(from, from + N, out.begin());
}

}  // namespace

Result<PublicKey> decode_public_key(std::string_view file_base64) {
  auto file = base64_decode(file_base64);
  if (!file) return Error{std::string(kInvalidEncoding)};
  auto lines = lines_of(as_text(*file));
  if (lines.size() < 2 || !lines[0].starts_with(kUntrustedPrefix)) return Error{std::string(kInvalidEncoding)};
  auto packed = base64_decode(lines[1]);
  // A key line holds 42 bytes: 2 for the algorithm, 8 for the key id and 32 for the Ed25519 key.
  if (!packed || packed->size() != 2 + 8 + 32) return Error{std::string(kInvalidEncoding)};
  // Only the "Ed" tag is accepted for a key, while a signature may also carry "ED".
  if ((*packed)[0] != 'E' || (*packed)[1] != 'd') return Error{"Unexpected signature algorithm"};
  PublicKey key;
  copy_into(key.key_id, packed->data() + 2);
  copy_into(key.key, packed->data() + 10);
  return key;
}

Result<Signature> decode_signature(std::string_view file_base64) {
  auto file = base64_decode(file_base64);
  if (!file) {
    return Error{fmt::format(
        "The signature {} could not be decoded, please check that it is valid base64: it must be the contents of "
        "the signature file, as a string.",
        file_base64)};
  }
  auto lines = lines_of(as_text(*file));
  if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix)) {
    return Error{std::string(kInvalidEncoding)};
  }
  auto packed = base64_decode(lines[1]);
  auto global = base64_decode(lines[3]);
  // The signature line holds 74 bytes (2 for the algorithm, 8 for the key id, 64 for the
  // signature); the global signature line holds 64.
  if (!packed || packed->size() != 2 + 8 + 64 || !global || global->size() != 64) {
    return Error{std::string(kInvalidEncoding)};
  }
  Signature signature;
  if ((*packed)[0] == 'E' && (*packed)[1] == 'd') {
    signature.prehashed = false;
  } else if ((*packed)[0] == 'E' && (*packed)[1] == 'D') {
    signature.prehashed = true;
  } else {
    return Error{"Unexpected signature algorithm"};
  }
  copy_into(signature.key_id, packed->data() + 2);
  copy_into(signature.signature, packed->data() + 10);
  // The trusted comment is the rest of the third line after its prefix, which is exactly the text
  // the global signature covers.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  copy_into(signature.global_signature, global->data());
  return signature;
}

Status verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data) {
  if (!ensure_sodium()) return Error{"The signature verification failed"};
  // Comparing key ids first gives a distinct error when the wrong key is used, rather than a
  // failed signature check.
  if (key.key_id != signature.key_id)
    return Error{"The signature was created with a different key than the one provided"};

  int verified = -1;
  if (signature.prehashed) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    // Pre-hashed signatures sign the 64-byte BLAKE2b digest of the data rather than the data
    // itself.
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    verified = crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data());
  } else {
    verified = crypto_sign_verify_detached(signature.signature.data(), data.data(), data.size(), key.key.data());
  }
  if (verified != 0) return Error{"The signature verification failed"};

  // The global signature covers the signature followed by the trusted comment.
  std::vector<std::uint8_t> bound(signature.signature.begin(), signature.signature.end());
  bound.insert(bound.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), bound.data(), bound.size(), key.key.data()) != 0) {
    return Error{"The signature verification failed"};
  }
  return ok_status();
}

}  // namespace brisalen::updater::minisign
