/*
 * Uploads one local file to the storage zone. It opens the file as a FileBody on the blocking pool
 * and attaches it to a PUT at the escaped object address. It then sends that PUT from the blocking
 * pool. On a 2xx status it answers the unescaped public address.
 */
#include <fmt/format.h>

#include "async/runtime.hpp"
#include "commands/upload/file_body.hpp"
#include "commands/upload/object_address.hpp"
#include "commands/upload/storage_request.hpp"
#include "commands/upload/upload.hpp"
#include "net/body_text.hpp"
#include "net/status_text.hpp"

namespace brisalen::commands {

async::Task<Result<std::string>> upload_to_bunny(std::string file_path, StorageZoneAccess access, std::string folder,
                                                 std::string filename) {
  auto open_job = [&file_path] { return FileBody::open(file_path); };
  auto opened = co_await async::runtime().blocking(open_job);
  if (!opened.ok()) co_return Error{fmt::format("Failed to read file: {}", opened.error())};
  // body lives in this coroutine frame until the send below has returned, as attach requires.
  const FileBody body = std::move(opened).value();

  net::HttpClient client;
  net::HttpRequest request = storage_request("PUT", object_address(access, folder, filename), access);
  // A regular file goes out as a streamed body read at offsets during the send; anything else goes
  // out as its bytes read whole.
  body.attach(request);
  auto sent = co_await send_from_blocking_pool(client, request);
  if (!sent.ok()) co_return Error{fmt::format("Failed to upload to Bunny: {}", sent.error())};

  const net::HttpResponse& response = sent.value();
  // Any status outside 200 to 299 becomes an error carrying the status text and the response body
  // text.
  if (response.status >= 200 && response.status <= 299) co_return public_address(access.zone, folder, filename);
  co_return Error{
      fmt::format("Bunny upload failed ({}): {}", net::status_text(response.status), net::body_text(response))};
}

}  // namespace brisalen::commands
