/*
 * Serves the ipc scheme: a preflight is answered at once, any method but POST is refused, the path
 * becomes the command name and the body becomes the arguments, and both go to the router. The
 * router answers later through a Responder that maps each Answer kind to a response with
 * to_response.
 */
#include <fmt/format.h>

#include "base/ascii_case.hpp"
#include "base/percent_decoding.hpp"
#include "host/acl.hpp"
#include "host/embedded_files.hpp"
#include "host/schemes.hpp"

namespace brisalen::host {

namespace {

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes and Json answers get status 200, while Reject and any other kind get 400 with the JSON
// text as the body.
platform::SchemeResponse to_response(Answer answer) {
  switch (answer.kind) {
    case Answer::Kind::Bytes: return page_response(200, "application/octet-stream", std::move(answer.bytes));
    case Answer::Kind::Json: return page_response(200, "application/json", text_bytes(answer.json));
    case Answer::Kind::Reject:
    default: return page_response(400, "application/json", text_bytes(answer.json));
  }
}

// "Application/JSON ; charset=utf-8" is cut at ';' and its trailing blanks are removed, so it
// matches; leading blanks are kept, and with no ';' the whole text is compared.
bool is_json_type(std::string_view content_type) {
  auto semicolon = content_type.find(';');
  std::string_view media = content_type.substr(0, semicolon);
  while (!media.empty() && media.back() == ' ') media.remove_suffix(1);
  return equals_ignoring_ascii_case(media, "application/json");
}

}  // namespace

void serve_ipc_request(CommandRouter& router, platform::SchemeRequest request, platform::SchemeReply reply) {
  if (request.method == "OPTIONS") {
    auto response = page_response(204, "text/plain", {});
    response.headers.emplace_back("Access-Control-Allow-Methods", "POST");
    response.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
    reply(std::move(response));
    return;
  }
  // The leading '/' is dropped before decoding, so "/plugin%3Aopener%7Copen_url" gives
  // "plugin:opener|open_url".
  std::string path = request.path.empty() ? std::string() : request.path.substr(1);
  std::string name = percent_decode(path);
  if (request.method != "POST") {
    reply(page_response(405, "application/json", text_bytes(dump_compact(Json("Only POST is a call")))));
    return;
  }

  Arguments args;
  if (is_json_type(request.content_type)) {
    // A body that does not parse counts as a non-object: every key is then missing.
    Json value = Json::parse(request.body.begin(), request.body.end(), nullptr, false);
    args = value.is_discarded() ? Json() : std::move(value);
  } else {
    // Any other content type hands the raw body bytes to the command unparsed.
    args = std::move(request.body);
  }

  Responder responder([reply = std::move(reply)](Answer answer) { reply(to_response(std::move(answer))); });
  // The flag is true only when the origin equals kAppOrigin exactly.
  Caller caller{"main", request.origin == kAppOrigin};
  router.route(Request{std::move(name), std::move(args), std::move(responder)}, caller);
}

}  // namespace brisalen::host
