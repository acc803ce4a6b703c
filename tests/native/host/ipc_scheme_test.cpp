/*
 * Sends scheme requests through serve_ipc_request and a router built on the compiled
 * configuration, with a stub dispatcher that records command names. Bridge::call forms the request
 * as the page would and blocks on a promise until the response arrives. The tests cover refusal by
 * origin and the wire form of JSON and byte answers. They also cover errors as quoted JSON
 * strings, preflight and method handling, and the router's own answers to application queries.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "host/schemes.hpp"

namespace brisalen::host {
namespace {

// A router over the real compiled configuration and a dispatcher that records its calls.
struct Bridge {
  // Declared before router because members initialise in order and router is built from context
  // and services.
  AppContext context = build_app_context();
  std::vector<std::unique_ptr<Service>> services;
  std::vector<std::string> dispatched;
  // Returns false for names it does not handle. "throws" raises an exception so the tests can
  // check how the router reports it. "echo" sends back its arguments as JSON or as bytes,
  // depending on which alternative the request holds.
  CommandRouter router{context, services, [this](Request& request) {
                         dispatched.push_back(request.name);
                         if (request.name == "throws") throw std::runtime_error("bad shape");
                         if (request.name != "echo") return false;
                         if (auto* json = std::get_if<Json>(&request.args)) {
                           request.responder.resolve(*json);
                         } else {
                           request.responder.resolve_bytes(std::get<Bytes>(request.args));
                         }
                         return true;
                       }};

  platform::SchemeResponse call(std::string path, std::string body, std::string origin = "app://localhost",
                                std::string method = "POST", std::string type = "application/json") {
    platform::SchemeRequest request;
    request.uri = "ipc://localhost" + path;
    request.path = path;
    request.method = method;
    request.origin = origin;
    request.content_type = type;
    request.body.assign(body.begin(), body.end());
    std::promise<platform::SchemeResponse> answered;
    // The promise lives on this stack frame, and get blocks until the callback runs, so call
    // returns only once a response is delivered.
    serve_ipc_request(router, request, [&answered](platform::SchemeResponse r) { answered.set_value(std::move(r)); });
    return answered.get_future().get();
  }
};

std::string text(const platform::SchemeResponse& r) { return std::string(r.body.begin(), r.body.end()); }

// Returns the first header whose name matches exactly, or an empty string if none does.
std::string header(const platform::SchemeResponse& r, const std::string& name) {
  for (const auto& [key, value] : r.headers)
    if (key == name) return value;
  return {};
}

TEST(IpcScheme, RefusesEveryCallFromAPageThatIsNotTheApplication) {
  // Near misses included: an empty origin, "null", a lookalike host, and the right host under
  // another scheme.
  for (const char* origin : {"", "null", "http://127.0.0.1:8787", "app://localhost.evil", "https://localhost"}) {
    Bridge bridge;
    auto native = bridge.call("/echo", "{}", origin);
    EXPECT_EQ(native.status, 400) << origin;
    EXPECT_EQ(text(native), "\"Command echo not allowed by ACL\"") << origin;
    // The path is percent-decoded before lookup: %3A is ":" and %7C is "|".
    auto plugin = bridge.call("/plugin%3Aapp%7Cname", "{}", origin);
    EXPECT_EQ(text(plugin), "\"Command plugin:app|name not allowed by ACL\"") << origin;
    // An empty list shows the refusal happens before the dispatcher is ever called.
    EXPECT_TRUE(bridge.dispatched.empty()) << origin;
  }
}

TEST(IpcScheme, AnswersInTheWireForm) {
  Bridge bridge;
  // Key order and the non-ASCII bytes come back unchanged.
  auto json = bridge.call("/echo", "{\"b\":1,\"a\":\"\xC3\xB1\"}");
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.content_type, "application/json");
  EXPECT_EQ(header(json, "Content-Type"), "application/json");
  EXPECT_EQ(header(json, "Access-Control-Allow-Origin"), "app://localhost");
  EXPECT_EQ(text(json), "{\"b\":1,\"a\":\"\xC3\xB1\"}");

  auto bytes = bridge.call("/echo", "raw\x01", "app://localhost", "POST", "application/octet-stream");
  EXPECT_EQ(bytes.content_type, "application/octet-stream");
  EXPECT_EQ(text(bytes), "raw\x01");

  // %20 decodes to a trailing space, which is kept, so no command of that name is found.
  auto unknown = bridge.call("/list_local_photos%20", "{}");
  EXPECT_EQ(unknown.status, 400);
  EXPECT_EQ(text(unknown), "\"Command list_local_photos  not found\"");

  // A body that does not parse counts as no object: every key is missing.
  auto broken = bridge.call("/echo", "{not json");
  EXPECT_EQ(text(broken), "null");

  // A handler that fails on a badly shaped request answers it as text; the window stays.
  EXPECT_EQ(text(bridge.call("/throws", "{}")), "\"Command throws failed: bad shape\"");

  // OPTIONS is answered with 204 and the origin header without dispatching; GET gets 405.
  auto preflight = bridge.call("/echo", "", "app://localhost", "OPTIONS");
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(header(preflight, "Access-Control-Allow-Origin"), "app://localhost");
  EXPECT_EQ(bridge.call("/echo", "", "app://localhost", "GET").status, 405);
}

TEST(IpcScheme, AnswersTheApplicationQueriesAndRefusesUnsupportedBuiltIns) {
  Bridge bridge;
  // The router answers these application queries itself.
  EXPECT_EQ(text(bridge.call("/plugin%3Aapp%7Cname", "{}")), "\"Brisalen Desktop\"");
  EXPECT_EQ(text(bridge.call("/plugin%3Aapp%7Cversion", "{}")), "\"0.1.1\"");
  EXPECT_EQ(text(bridge.call("/plugin%3Aapp%7Cidentifier", "{}")), "\"com.brisalen.desktop\"");
  EXPECT_EQ(text(bridge.call("/plugin%3Amenu%7Cnew", "{}")),
            "\"Command plugin:menu|new is not available in this application\"");
}

}  // namespace
}  // namespace brisalen::host
