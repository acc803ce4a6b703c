/*
 * Serves the compiled-in interface files. A page path loses one trailing slash, is percent-decoded
 * and is looked up with fallbacks to ".html", "/index.html" and finally the root page, so any
 * client-side route loads the page. The matched entry is brotli-decompressed on every request and
 * typed by its path's extension.
 */
#include "host/embedded_files.hpp"

#include <brotli/decode.h>

#include "base/percent_decoding.hpp"

namespace brisalen::host {

namespace {

const EmbeddedFile* lookup(EmbeddedTable table, std::string_view key) {
  std::string with_slash;
  // Table paths begin with '/', so a bare key gets one, for example "about" becomes "/about".
  if (key.empty() || key.front() != '/') {
    with_slash = "/" + std::string(key);
    key = with_slash;
  }
  for (const auto& file : table)
    if (file.path == key) return &file;
  return nullptr;
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::optional<Bytes> unpack(const EmbeddedFile& file) {
  Bytes out;
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return std::nullopt;
  std::size_t available_in = file.size;
  const std::uint8_t* next_in = file.data;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t old_size = out.size();
    // The buffer grows by its own size but at least 64 KiB, 0 to 65536 to 131072 to 262144. The
    // unwritten tail is trimmed after each call.
    out.resize(old_size + (old_size < 65536 ? 65536 : old_size));
    std::size_t available_out = out.size() - old_size;
    std::uint8_t* next_out = out.data() + old_size;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.resize(out.size() - available_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Truncated or corrupt input stops the loop with an error or a needs-more-input result, and both
  // give nothing rather than partial output.
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

}  // namespace

std::string content_type_for(std::string_view path) {
  if (ends_with(path, ".html")) return "text/html";
  if (ends_with(path, ".js")) return "text/javascript";
  if (ends_with(path, ".css")) return "text/css";
  if (ends_with(path, ".svg")) return "image/svg+xml";
  if (ends_with(path, ".png")) return "image/png";
  // Matching is case-sensitive, so "INDEX.HTML" falls through to the binary type.
  if (ends_with(path, ".ico")) return "image/x-icon";
  if (ends_with(path, ".json")) return "application/json";
  return "application/octet-stream";
}

const EmbeddedFile* find_embedded(EmbeddedTable table, std::string_view request_path) {
  std::string_view path = request_path;
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string key = percent_decode(path);
  // An empty key, as "/" becomes after trimming, asks for the root page.
  if (key.empty()) key = "index.html";
  if (auto* f = lookup(table, key)) return f;
  if (auto* f = lookup(table, key + ".html")) return f;
  if (auto* f = lookup(table, key + "/index.html")) return f;
  return lookup(table, "index.html");
}

std::optional<ServedFile> serve_embedded(EmbeddedTable table, std::string_view request_path) {
  const EmbeddedFile* file = find_embedded(table, request_path);
  if (file == nullptr) return std::nullopt;
  auto body = unpack(*file);
  if (!body) return std::nullopt;
  return ServedFile{std::move(*body), content_type_for(file->path)};
}

}  // namespace brisalen::host
