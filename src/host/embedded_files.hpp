#pragma once
// The interface's files, compiled in brotli-compressed and unpacked per request.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/request.hpp"

namespace brisalen::host {

struct EmbeddedFile {
  std::string_view path;  // "/" + path inside the front-end folder
  const unsigned char* data;
  std::size_t size;  // stored (compressed) bytes
};

using EmbeddedTable = std::span<const EmbeddedFile>;

struct ServedFile {
  Bytes body;
  std::string content_type;
};

// Finds the file for a page path with the fallbacks that let any route load the page.
const EmbeddedFile* find_embedded(EmbeddedTable table, std::string_view request_path);
// Looks the path up and unpacks the file; nothing when even the page is missing.
std::optional<ServedFile> serve_embedded(EmbeddedTable table, std::string_view request_path);
std::string content_type_for(std::string_view path);

}  // namespace brisalen::host
