#pragma once
// Storage zone transfer: upload a file, rotate stored photos in place (asynchronous commands).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "async/task.hpp"
#include "base/result.hpp"
#include "net/http_client.hpp"

namespace brisalen::commands {

struct StorageZoneAccess {
  std::string zone;
  std::string password;  // never written to a log or an error text
  std::string endpoint;
  std::chrono::seconds stall_limit = net::kStallLimit;  // of every request to the zone
};

// The object's public address, or the command error text.
async::Task<Result<std::string>> upload_to_bunny(std::string file_path, StorageZoneAccess access, std::string folder,
                                                 std::string filename);

// The names of the copies turned and stored back, in target order, or the error text.
async::Task<Result<std::vector<std::string>>> rotate_photo_bunny(StorageZoneAccess access, std::string folder,
                                                                 std::string filename,
                                                                 std::optional<std::string> original_filename,
                                                                 std::int32_t degrees);

}  // namespace brisalen::commands
