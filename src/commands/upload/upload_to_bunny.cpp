#include <fmt/format.h>

#include "async/runtime.hpp"
#include "base/whole_file.hpp"
#include "commands/upload/object_address.hpp"
#include "commands/upload/storage_request.hpp"
#include "commands/upload/upload.hpp"
#include "net/body_text.hpp"
#include "net/status_text.hpp"

namespace brisalen::commands {

async::Task<Result<std::string>> upload_to_bunny(std::string file_path, StorageZoneAccess access, std::string folder,
                                                 std::string filename) {
  auto read_job = [&file_path] { return read_whole_file(file_path); };
  auto read = co_await async::runtime().blocking(read_job);
  if (!read.ok()) co_return Error{fmt::format("Failed to read file: {}", read.error())};
  const Bytes bytes = std::move(read).value();

  net::HttpClient client;
  const net::HttpRequest request = storage_request("PUT", object_address(access, folder, filename), access, bytes);
  auto sent = co_await send_from_blocking_pool(client, request);
  if (!sent.ok()) co_return Error{fmt::format("Failed to upload to Bunny: {}", sent.error())};

  const net::HttpResponse& response = sent.value();
  if (response.status >= 200 && response.status <= 299) co_return public_address(access.zone, folder, filename);
  co_return Error{
      fmt::format("Bunny upload failed ({}): {}", net::status_text(response.status), net::body_text(response))};
}

}  // namespace brisalen::commands
