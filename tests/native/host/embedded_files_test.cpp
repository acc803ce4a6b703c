/*
 * Tests lookup in a table of Brotli-compressed embedded files. The fixture compresses a few texts
 * and lists them under paths. serve_embedded must return the decompressed body with a type
 * matching the path's extension. Missing or trailing slashes, extensionless paths, folders and
 * unknown routes fall back to an existing page, ending at index.html.
 */
#include "host/embedded_files.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisalen::host {
namespace {

// The buffer is sized to the encoder's worst case plus 16 bytes. size is in and out: it comes back
// as the real compressed length, and the vector is trimmed to it.
std::vector<unsigned char> pack(const std::string& text) {
  std::size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
  std::vector<unsigned char> out(size);
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  out.resize(size);
  return out;
}

class EmbeddedLookup : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so these vectors exist before files takes pointers
  // into them. They must stay declared above files.
  std::vector<unsigned char> page = pack("<!doctype html>page");
  std::vector<unsigned char> script = pack("console.log(1)");
  std::vector<unsigned char> style = pack("body{}");
  std::vector<unsigned char> icon = pack("<svg/>");
  std::vector<unsigned char> about = pack("about page");
  std::vector<unsigned char> docs = pack("docs index");
  std::vector<unsigned char> spaced = pack("spaced");
  // Each entry holds a pointer to and the length of one compressed vector above.
  std::vector<EmbeddedFile> files{
      {"/index.html", page.data(), page.size()},
      {"/assets/index-abc.js", script.data(), script.size()},
      {"/assets/index-abc.css", style.data(), style.size()},
      {"/favicon.svg", icon.data(), icon.size()},
      {"/about.html", about.data(), about.size()},
      {"/docs/index.html", docs.data(), docs.size()},
      {"/a b.svg", spaced.data(), spaced.size()},
  };
};

TEST_F(EmbeddedLookup, ResolvesPathsWithTheirFallbacks) {
  struct Case {
    const char* path;
    const char* body;
    const char* type;
  };
  // "/about" resolves to "/about.html" and "/docs" to "/docs/index.html". "%20" is decoded to
  // match "/a b.svg". Any other path, including a missing asset, gets the index page as text/html.
  const Case cases[] = {
      {"/index.html", "<!doctype html>page", "text/html"},
      {"index.html", "<!doctype html>page", "text/html"},
      {"/index.html/", "<!doctype html>page", "text/html"},
      {"", "<!doctype html>page", "text/html"},
      {"/", "<!doctype html>page", "text/html"},
      {"/assets/index-abc.js", "console.log(1)", "text/javascript"},
      {"/assets/index-abc.css", "body{}", "text/css"},
      {"/favicon.svg", "<svg/>", "image/svg+xml"},
      {"/about", "about page", "text/html"},
      {"/docs", "docs index", "text/html"},
      {"/docs/", "docs index", "text/html"},
      {"/a%20b.svg", "spaced", "image/svg+xml"},
      {"/admin/events", "<!doctype html>page", "text/html"},
      {"/login", "<!doctype html>page", "text/html"},
      {"/assets/missing.js", "<!doctype html>page", "text/html"},
  };
  for (const auto& c : cases) {
    auto served = serve_embedded(files, c.path);
    ASSERT_TRUE(served.has_value()) << c.path;
    EXPECT_EQ(std::string(served->body.begin(), served->body.end()), c.body) << c.path;
    EXPECT_EQ(served->content_type, c.type) << c.path;
  }
}

TEST_F(EmbeddedLookup, EmptyTableServesNothing) {
  // With no entries there is no fallback page either, so nothing is served.
  EXPECT_FALSE(serve_embedded(EmbeddedTable{}, "/index.html").has_value());
}

}  // namespace
}  // namespace brisalen::host
