// The client against a local server: exactly the headers asked for, failures described by
// kind and address (never by a header value), bodies that break off, redirects.
#include "net/http_client.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "net/curl_environment.hpp"
#include "net/local_http_server.hpp"
#include "net/loopback_socket.hpp"
#include "net/raw_request_capture.hpp"

namespace brisalen::net {
namespace {

using testing::LocalHttpServer;

// One request as the catch-all handler saw it; tests compare these field by field.
struct Seen {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // names lowercased, httplib's own left out
  std::size_t body_size = 0;
};

// Each test gets its own server; seen_ is filled on the server's thread and read on the test
// thread, so every access takes mutex_.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The four skipped names are entries httplib adds itself; lowercasing lets tests match
    // "AccessKey" as "accesskey", and a later header of the same name overwrites an earlier one.
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      Seen seen{req.method, req.target, {}, req.body.size()};
      for (const auto& [name, value] : req.headers) {
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        seen.headers[lower] = value;
      }
      std::lock_guard lock(mutex_);
      seen_.push_back(std::move(seen));
      // Tests look this header up as "x-ANSWER" to check that response headers are found
      // regardless of case.
      res.set_header("X-Answer", "yes");
      res.set_content("done", "text/plain");
    };
    // The specific routes are registered before the catch-all patterns, which would also match
    // these paths. /redirect-loop points at itself, so following it never ends.
    server_.routes().Get("/redirect-loop",
                         [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/redirect-loop"); });
    server_.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/there"); });
    // PUT /moved answers 307, which keeps the method and body; GET /moved gets the default 302.
    server_.routes().Put("/moved",
                         [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/zone/there", 307); });
    server_.routes().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("abc", 3);
        return false;  // the connection ends 97 bytes short
      });
    });
    server_.routes().Get(R"(/.*)", record);
    server_.routes().Put(R"(/.*)", record);
    // start() returns only once the server runs, so the first request finds a listener.
    server_.start();
  }

  // Returns a copy taken under the lock, a snapshot the test can read while the server keeps
  // running.
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  // Only the names, so a test can assert the exact set of headers sent.
  static std::set<std::string> names(const Seen& seen) {
    std::set<std::string> out;
    for (const auto& [name, value] : seen.headers) out.insert(name);
    return out;
  }

  LocalHttpServer server_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

TEST_F(HttpClientTest, PutSendsOnlyTheGivenHeaderAndTheBodyLength) {
  const std::vector<std::uint8_t> body(3 * 1024 * 1024, 0x5A);  // big enough for curl's Expect
  HttpClient client;
  HttpRequest request{"PUT", server_.base() + "/zone/a", {{"AccessKey", "k-1"}}, body, true, 0};
  auto response = client.send(request);
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->header("x-ANSWER"), "yes");
  const auto requests = seen();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PUT");
  // The exact set shows that the client adds just Accept, Host and Content-Length: no Expect
  // despite the 3 MiB body, no User-Agent, no Content-Type.
  EXPECT_EQ(names(requests[0]), (std::set<std::string>{"accept", "accesskey", "content-length", "host"}));
  EXPECT_EQ(requests[0].headers.at("accept"), "*/*");
  EXPECT_EQ(requests[0].headers.at("accesskey"), "k-1");
  EXPECT_EQ(requests[0].headers.at("content-length"), std::to_string(body.size()));
  EXPECT_EQ(requests[0].body_size, body.size());
}

TEST(HttpClientWire, EmptyBodyAndEmptyHeaderValueAreStillSent) {
  testing::RawRequestCapture capture;
  HttpClient client;
  HttpRequest request{"PUT", capture.base() + "/zone/empty", {{"AccessKey", ""}}, {}, true, 0};
  auto response = client.send(request);
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(capture.head(), "PUT /zone/empty HTTP/1.1\r\nHost: " + capture.base().substr(7) +
                                "\r\nAccept: */*\r\nAccessKey:\r\nContent-Length: 0\r\n");
}

// One client reused: the GET carries no Content-Length, and the PUT after it carries its 3 bytes.
TEST_F(HttpClientTest, OneClientSendsOneRequestAfterAnother) {
  HttpClient client;
  const std::vector<std::uint8_t> body{1, 2, 3};
  HttpRequest get{"GET", server_.base() + "/zone/x", {{"AccessKey", "k"}}, {}, false, 0};
  HttpRequest put{"PUT", server_.base() + "/zone/x", {{"AccessKey", "k"}}, body, true, 0};
  ASSERT_TRUE(client.send(get).ok());
  ASSERT_TRUE(client.send(put).ok());
  const auto requests = seen();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(names(requests[0]), (std::set<std::string>{"accept", "accesskey", "host"}));
  EXPECT_EQ(requests[1].method, "PUT");
  EXPECT_EQ(requests[1].body_size, 3u);
}

// Blank and ñ are percent-encoded (ñ as its UTF-8 bytes C3 B1), while |, [, ], ^ and the malformed
// %zz stay. The response URL keeps #frag; the target on the wire does not.
TEST_F(HttpClientTest, AddressTravelsInItsBrowserFormWithoutTheFragment) {
  HttpClient client;
  HttpRequest request{"GET", server_.base() + "/zone/IMG 01/ñ|[x]^%zz?q=a b#frag", {}, {}, false, 0};
  auto response = client.send(request);
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response->url, server_.base() + "/zone/IMG%2001/%C3%B1|[x]^%zz?q=a%20b#frag");
  const auto requests = seen();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/zone/IMG%2001/%C3%B1|[x]^%zz?q=a%20b");
}

// Each case fails before any connection is made. The URL appears in the text only when it is
// itself valid, and "s3cret" never appears.
TEST_F(HttpClientTest, InvalidRequestsFailAsBuilderErrorsWithoutSendingOrQuotingValues) {
  const std::string url = server_.base() + "/zone/x";
  const struct {
    const char* label;
    HttpRequest request;
    std::string text;
  } cases[] = {
      {"CR LF in a value",
       {"PUT", url, {{"AccessKey", "s3cret\r\nX-Evil: 1"}}, {}, true, 0},
       "builder error for url (" + url + ")"},
      {"NUL in a value",
       {"GET", url, {{"AccessKey", std::string("s3cret\0x", 8)}}, {}, false, 0},
       "builder error for url (" + url + ")"},
      {"DEL in a value",
       {"GET", url, {{"AccessKey", "s3cret\x7f"}}, {}, false, 0},
       "builder error for url (" + url + ")"},
      {"a blank in a name",
       {"GET", url, {{"Access Key", "s3cret"}}, {}, false, 0},
       "builder error for url (" + url + ")"},
      {"no address", {"PUT", "/zone/x", {{"AccessKey", "s3cret"}}, {}, true, 0}, "builder error"},
      {"tab in the address", {"PUT", url + "\ty", {{"AccessKey", "s3cret"}}, {}, true, 0}, "builder error"},
      {"a blank in the method", {"PU T", url, {}, {}, false, 0}, "builder error for url (" + url + ")"},
  };
  // A new client per case, so each case starts fresh.
  for (const auto& c : cases) {
    HttpClient client;
    auto response = client.send(c.request);
    ASSERT_FALSE(response.ok()) << c.label;
    EXPECT_EQ(response.error(), c.text) << c.label;
    EXPECT_EQ(response.error().find("s3cret"), std::string::npos) << c.label;
  }
  // None of the invalid requests reached the server.
  EXPECT_TRUE(seen().empty());
}

// A tab passes where CR LF, NUL and DEL are refused.
TEST_F(HttpClientTest, TabInAHeaderValueIsAllowed) {
  HttpClient client;
  HttpRequest request{"GET", server_.base() + "/zone/x", {{"AccessKey", "a\tb"}}, {}, false, 0};
  ASSERT_TRUE(client.send(request).ok());
  EXPECT_EQ(seen().at(0).headers.at("accesskey"), "a\tb");
}

// The socket is bound but never listens and is then closed, leaving a port where a connection
// attempt finds nothing listening.
int closed_port() {
  const testing::LoopbackSocket bound = testing::bind_loopback();
  ::close(bound.fd);
  return bound.port;
}

// The error names the encoded address ("a b" becomes "a%20b") and never the header value.
TEST(HttpClientFailure, NothingListeningIsAnErrorSendingTheRequest) {
  const std::string origin = "http://127.0.0.1:" + std::to_string(closed_port());
  HttpClient client;
  auto response = client.send(HttpRequest{"PUT", origin + "/zone/a b", {{"AccessKey", "s3cret"}}, {}, true, 0});
  ASSERT_FALSE(response.ok());
  EXPECT_EQ(response.error(), "error sending request for url (" + origin + "/zone/a%20b)");
}

// The last request field is the redirect limit: with 0 the 302 is returned as the answer, with 5
// it is followed.
TEST_F(HttpClientTest, RedirectsAreAnswersUnlessAskedToFollow) {
  HttpClient client;
  auto not_followed = client.send(HttpRequest{"GET", server_.base() + "/moved", {}, {}, false, 0});
  ASSERT_TRUE(not_followed.ok());
  EXPECT_EQ(not_followed->status, 302);

  auto followed = client.send(HttpRequest{"GET", server_.base() + "/moved", {}, {}, false, 5});
  ASSERT_TRUE(followed.ok()) << followed.error();
  EXPECT_EQ(followed->status, 200);
  EXPECT_EQ(seen().back().target, "/there");

  const std::vector<std::uint8_t> body(300000, 7);
  auto put = client.send(HttpRequest{"PUT", server_.base() + "/moved", {}, body, true, 5});
  ASSERT_TRUE(put.ok()) << put.error();
  EXPECT_EQ(seen().back().target, "/zone/there");
  // 300000 bytes exceed a single small write, so the whole body must be resent after the 307.
  EXPECT_EQ(seen().back().body_size, body.size());  // sent again, whole, after the 307

  // The self-redirect exceeds the limit of 3, and the error names the first URL, not the last hop.
  auto loop = client.send(HttpRequest{"GET", server_.base() + "/redirect-loop", {}, {}, false, 3});
  ASSERT_FALSE(loop.ok());
  EXPECT_EQ(loop.error(), "error following redirect for url (" + server_.base() + "/redirect-loop)");
}

// A broken body leaves the response ok with its status and records the failure in body_failed and
// body_error.
TEST_F(HttpClientTest, BodyBreakingOffKeepsTheStatusAndDescribesTheBody) {
  HttpClient client;
  auto response = client.send(HttpRequest{"GET", server_.base() + "/cut", {}, {}, false, 0});
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response->status, 200);
  EXPECT_TRUE(response->body_failed);
  EXPECT_EQ(response->body_error, "error decoding response body for url (" + server_.base() + "/cut)");
}

// A streamed body (a file read as it goes out) arrives whole, also when a 307 makes it go
// again; a read that fails or ends short stops the request instead of sending a short body.
TEST_F(HttpClientTest, StreamedBodyArrivesWholeOrEndsAsABodyError) {
  constexpr std::uint64_t kLength = 1300000;  // several of the client's pieces
  // Builds a reader whose byte at offset n is n * 7 truncated to 8 bits, up to fails_at, where it
  // returns nullopt (a failure) or 0 (a short read).
  const auto reading = [](std::uint64_t fails_at, bool short_read) {
    return [fails_at, short_read](std::uint64_t offset, std::span<std::uint8_t> into) -> std::optional<std::size_t> {
      if (offset >= fails_at) {
        if (short_read) return 0;
        return std::nullopt;
      }
      // Capped at fails_at: with fails_at 600000, offset 599000 and a 65536-byte buffer, count is
      // 1000, and the next call fails.
      const auto count = std::min<std::uint64_t>(into.size(), fails_at - offset);
      for (std::size_t i = 0; i < count; ++i) into[i] = static_cast<std::uint8_t>((offset + i) * 7);
      return static_cast<std::size_t>(count);
    };
  };
  const struct {
    const char* label;
    std::string path;
    std::uint64_t fails_at;
    bool short_read;
    std::optional<std::string> error;
  } cases[] = {
      {"whole", "/zone/whole", kLength, false, std::nullopt},
      {"sent again after a 307", "/moved", kLength, false, std::nullopt},
      {"a read that fails", "/zone/failed", 600000, false, "request or response body error"},
      {"a file that got shorter", "/zone/shorter", 600000, true, "request or response body error"},
  };
  for (const auto& c : cases) {
    // The body vector is empty; streamed_body supplies the length and reader, and the limit of 5
    // lets /moved's 307 be followed so the stream is read again.
    HttpRequest request{"PUT", server_.base() + c.path, {}, {}, true, 5};
    request.streamed_body = StreamedBody{kLength, reading(c.fails_at, c.short_read)};
    HttpClient client;
    auto response = client.send(request);
    // Errors take the form "<kind> for url (<address>)".
    if (c.error) {
      ASSERT_FALSE(response.ok()) << c.label;
      EXPECT_EQ(response.error(), *c.error + " for url (" + server_.base() + c.path + ")") << c.label;
      continue;
    }
    ASSERT_TRUE(response.ok()) << c.label << ": " << response.error();
    // The recorded size and Content-Length both equal kLength, so even the copy resent after the
    // 307 was whole.
    EXPECT_EQ(seen().back().body_size, kLength) << c.label;
    EXPECT_EQ(seen().back().headers.at("content-length"), std::to_string(kLength)) << c.label;
  }
  // Neither broken body reached the server's handler as a request.
  for (const auto& request : seen()) EXPECT_EQ(request.body_size, kLength) << request.target;
}

}  // namespace
}  // namespace brisalen::net
