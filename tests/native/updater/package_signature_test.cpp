/*
 * Verifies update signatures against files made by the minisign program. The fixture builds a
 * publisher key and a stranger key in one scratch folder, signs an MSI-like package, and calls
 * verify_package with the publisher's public key and the announced version 0.1.2. edit_line
 * decodes a signature file, alters one line and re-encodes it, so malformed or forged variants can
 * be built from a real signature. The tests cover both signature forms, the distinct error texts,
 * and the rule that a version in the trusted comment must match the announced version.
 */
#include "updater/package_signature.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "updater/signing_kit.hpp"

namespace brisalen::updater {
namespace {

using updater_testing::base64;
using updater_testing::bytes_of;
using updater_testing::SignatureForm;

// Expected when the trusted comment signs 0.1.3 while the manifest announced 0.1.2.
constexpr const char* kTamperedText =
    "The update was signed for version 0.1.3 but the update endpoint announced version 0.1.2. The endpoint "
    "response may have been tampered with to force installing a different release.";

std::string decode_base64(const std::string& text) {
  // The decoded data is never longer than its base64 text, so a buffer of the input's size is
  // enough. It is trimmed to the decoded length afterwards.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                    &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
  out.resize(length);
  return out;
}

// Rewrites one line of a signature file (given and answered as base64 of the file).
std::string edit_line(const std::string& signature, std::size_t index, const std::function<void(std::string&)>& edit) {
  std::string file = decode_base64(signature);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits on '\n'. For example, "a\nb\n" gives "a" and "b", and a last line without a newline is
  // still taken.
  while (start < file.size()) {
    auto end = file.find('\n', start);
    lines.push_back(file.substr(start, end - start));
    start = end == std::string::npos ? file.size() : end + 1;
  }
  // Throws if the file has fewer lines than index + 1.
  edit(lines.at(index));
  std::string out;
  // Every line is written back with '\n', so a file that lacked a final newline gains one.
  for (const auto& line : lines) out += line + "\n";
  return base64(out);
}

class UpdaterSignature : public ::testing::Test {
 protected:
  // Declared before the keys because members are built in declaration order, and both keys need
  // the folder to exist.
  updater_testing::ScratchFolder scratch;
  updater_testing::SigningKey key{scratch.path(), "publisher"};
  updater_testing::SigningKey other{scratch.path(), "stranger"};
  std::vector<std::uint8_t> package = updater_testing::msi_package("the installer");
  SemVer announced = SemVer::parse("0.1.2").value();
};

TEST_F(UpdaterSignature, BothMinisignFormsVerify) {
  for (auto form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    auto signature = key.sign(package, form);
    auto result = verify_package(package, signature, key.public_key_base64(), announced);
    EXPECT_TRUE(result.ok()) << result.error();
  }
}

TEST_F(UpdaterSignature, RefusesWhatTheKeyDidNotSign) {
  for (auto form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    auto changed = package;
    // Flips the low bit of the last byte, so the package differs from the signed bytes by one bit.
    changed.back() ^= 1;
    auto result = verify_package(changed, key.sign(package, form), key.public_key_base64(), announced);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "The signature verification failed");
  }
  // A signature from the stranger key gets a separate error from a bad signature.
  auto foreign = verify_package(package, other.sign(package), key.public_key_base64(), announced);
  ASSERT_FALSE(foreign.ok());
  EXPECT_EQ(foreign.error(), "The signature was created with a different key than the one provided");
}

TEST_F(UpdaterSignature, TrustedCommentIsBoundByTheGlobalSignature) {
  auto signature = key.sign(package, SignatureForm::Prehashed, "timestamp:1\tversion:0.1.2");
  // Line index 2 holds the trusted comment. Dropping its version part must fail, because the
  // global signature covers that comment.
  auto forged = edit_line(signature, 2, [](std::string& line) { line = "trusted comment: timestamp:1"; });
  auto result = verify_package(package, forged, key.public_key_base64(), announced);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "The signature verification failed");
}

TEST_F(UpdaterSignature, MalformedSignaturesAreNamed) {
  auto good = key.sign(package);
  auto unknown_algorithm = edit_line(good, 1, [](std::string& line) {
    std::string packed = decode_base64(line);
    // Changes the second byte of the decoded signature line, so the algorithm field no longer
    // names a known algorithm.
    packed[1] = 'x';
    line = base64(packed);
  });
  struct Case {
    std::string name;
    std::string signature;
    std::string expected_start;
  };
  const Case cases[] = {
      {"not base64", "not base64 at all!", "The signature not base64 at all! could not be decoded"},
      {"base64 of plain text", base64("hello\n"), "Invalid encoding in minisign data"},
      {"signature line cut short", edit_line(good, 1, [](std::string& line) { line = base64("EDshort"); }),
       "Invalid encoding in minisign data"},
      {"no trusted comment line", edit_line(good, 2, [](std::string& line) { line = "comment: x"; }),
       "Invalid encoding in minisign data"},
      {"unknown algorithm", unknown_algorithm, "Unexpected signature algorithm"},
  };
  for (const auto& c : cases) {
    auto result = verify_package(package, c.signature, key.public_key_base64(), announced);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_TRUE(result.error().starts_with(c.expected_start)) << c.name << ": " << result.error();
  }
  auto not_base64 = verify_package(package, "not base64 at all!", key.public_key_base64(), announced);
  // Undecodable input also tells the user to pass the signature file's contents as a string.
  EXPECT_NE(not_base64.error().find("contents of the signature file, as a string"), std::string::npos);
}

TEST_F(UpdaterSignature, SignedVersionMustMatchTheAnnouncedOne) {
  struct Case {
    std::string trusted_comment;
    bool accepted;
  };
  // The version is read only from a tab-separated part. A comment with no version is accepted, and
  // leading v characters are dropped before comparing.
  const Case cases[] = {
      {"timestamp:1700000000\tfile:brisalen.msi", true},
      {"timestamp:1700000000\tfile:brisalen.msi\tversion:0.1.2", true},
      {"version:vv0.1.2\tfile:brisalen.msi", true},
      {"timestamp:1700000000\tfile:brisalen.msi\tversion:0.1.3", false},
      {"file:brisalen.msi version:0.1.3", true},  // not a part of its own: the tab is missing
  };
  for (const auto& c : cases) {
    auto signature = key.sign(package, SignatureForm::Prehashed, c.trusted_comment);
    auto result = verify_package(package, signature, key.public_key_base64(), announced);
    EXPECT_EQ(result.ok(), c.accepted) << c.trusted_comment;
    // Reads error() only when the call actually failed, so a wrongly accepted case reports just
    // the ok mismatch.
    if (!c.accepted && !result.ok()) {
      EXPECT_EQ(result.error(), kTamperedText);
    }
  }
}

TEST(UpdaterSignedVersion, ReadsTheVersionPartOfATabSeparatedComment) {
  // The version part may sit anywhere among the tab-separated parts, and its leading v is removed.
  EXPECT_EQ(signed_version("timestamp:1\tversion:v1.2.3\tfile:x"), "1.2.3");
  EXPECT_EQ(signed_version("version:2.0.0"), "2.0.0");
  EXPECT_EQ(signed_version("timestamp:1\tfile:x"), std::nullopt);
  EXPECT_EQ(signed_version(""), std::nullopt);
}

}  // namespace
}  // namespace brisalen::updater
