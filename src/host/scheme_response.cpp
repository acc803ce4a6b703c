/*
 * Builds the response that the ipc and asset schemes send, with the status, content type, origin
 * header and body.
 */
#include "host/schemes.hpp"

namespace brisalen::host {

platform::SchemeResponse page_response(int status, std::string content_type, Bytes body) {
  platform::SchemeResponse response;
  response.status = status;
  // The header takes a copy of content_type before the move below empties it, so this order is
  // required.
  response.headers.emplace_back("Content-Type", content_type);
  response.headers.emplace_back("Access-Control-Allow-Origin", kAppOrigin);
  response.content_type = std::move(content_type);
  response.body = std::move(body);
  return response;
}

}  // namespace brisalen::host
