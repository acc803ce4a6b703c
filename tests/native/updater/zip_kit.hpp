#pragma once
// Small ZIP archives built with libzip for the package tests.
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "updater/signing_kit.hpp"

namespace brisalen::updater_testing {

// An archive holding these entries (name, content), read back as bytes.
inline std::vector<std::uint8_t> zip_archive(const fs::path& folder,
                                             const std::vector<std::pair<std::string, std::string>>& entries) {
  auto path = folder / "archive.zip";
  std::error_code ignored;
  fs::remove(path, ignored);
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string text = read_text(path);
  return {text.begin(), text.end()};
}

}  // namespace brisalen::updater_testing
