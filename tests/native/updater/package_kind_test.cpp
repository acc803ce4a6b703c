/*
 * Checks that read_installer tells the package kind from its first bytes. An MSI header gives Msi,
 * "MZ" gives Nsis, and a ZIP is opened to find an installer entry inside. It also checks which
 * error each refused input gets. For an accepted package, the installer's bytes must be the inner
 * installer itself, not the archive around it.
 */
#include "updater/package_kind.hpp"

#include <gtest/gtest.h>

#include "updater/signing_kit.hpp"
#include "updater/zip_kit.hpp"

namespace brisalen::updater {
namespace {

using updater_testing::bytes_of;

TEST(UpdaterPackageKind, ToldByTheFirstBytes) {
  updater_testing::ScratchFolder scratch;
  auto msi = updater_testing::msi_package("inner msi");
  std::string msi_text(msi.begin(), msi.end());
  struct Case {
    std::string name;
    std::vector<std::uint8_t> package;
    std::optional<InstallerKind> kind;  // none: refused
    std::string expected;               // installer bytes, or the error text
  };
  // The empty ZIP is 22 bytes: the 4-byte end-of-directory marker plus 18 zero bytes. It counts as
  // a readable archive with no installer, unlike "PK" alone.
  const std::vector<Case> cases = {
      {"msi", msi, InstallerKind::Msi, msi_text},
      {"exe", bytes_of("MZ\x90 the installer"), InstallerKind::Nsis, "MZ\x90 the installer"},
      {"zip with an msi",
       updater_testing::zip_archive(scratch.path(),
                                    {{"readme.txt", "hi"}, {"bundle/Brisalen_0.1.2_x64.MSI", msi_text}}),
       InstallerKind::Msi, msi_text},
      {"zip with an exe", updater_testing::zip_archive(scratch.path(), {{"Brisalen-setup.exe", "MZ setup"}}),
       InstallerKind::Nsis, "MZ setup"},
      {"zip without installer", updater_testing::zip_archive(scratch.path(), {{"readme.txt", "hi"}}), std::nullopt,
       "binary for the current target not found in the archive"},
      {"empty zip", bytes_of(std::string("PK\x05\x06", 4) + std::string(18, '\0')), std::nullopt,
       "binary for the current target not found in the archive"},
      {"text", bytes_of("<html>not found</html>"), std::nullopt, "invalid updater binary format"},
      {"nothing", {}, std::nullopt, "invalid updater binary format"},
      {"PK alone", bytes_of("PK"), std::nullopt, "invalid updater binary format"},
      {"half of the msi magic", bytes_of("\xD0\xCF\x11\xE0"), std::nullopt, "invalid updater binary format"},
  };
  // Refused cases compare the error text. Accepted cases compare the kind and the bytes, so a
  // missing kind means the input must be refused.
  for (const auto& c : cases) {
    auto installer = read_installer(c.package);
    if (!c.kind) {
      ASSERT_FALSE(installer.ok()) << c.name;
      EXPECT_EQ(installer.error(), c.expected) << c.name;
      continue;
    }
    ASSERT_TRUE(installer.ok()) << c.name << ": " << installer.error();
    EXPECT_EQ(installer->kind, *c.kind) << c.name;
    // For ZIP cases these are the entry's bytes, matching msi_text or "MZ setup", not the
    // archive's bytes.
    auto bytes = installer->bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected) << c.name;
  }
}

TEST(UpdaterPackageKind, ABrokenArchiveSaysSo) {
  // A ZIP local-header marker followed by junk is read as an archive and fails with the
  // archive-read prefix, not the format error.
  auto broken = read_installer(bytes_of(std::string("PK\x03\x04", 4) + "not really an archive"));
  ASSERT_FALSE(broken.ok());
  EXPECT_TRUE(broken.error().starts_with("the update archive could not be read: ")) << broken.error();
}

}  // namespace
}  // namespace brisalen::updater
