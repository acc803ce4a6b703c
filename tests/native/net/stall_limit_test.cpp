// The stall limit against peers that stop moving: the call ends with the client's usual
// failure text soon after the limit, while a transfer that keeps moving finishes however long
// it takes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/curl_environment.hpp"
#include "net/http_client.hpp"
#include "net/slow_peer.hpp"

namespace brisalen::net {
namespace {

using namespace std::chrono_literals;
using testing::SlowPeer;

constexpr auto kBound = 15s;  // far above the limits below; only a hung call comes near it

Result<HttpResponse> send(const std::string& method, const std::string& url, std::chrono::seconds limit,
                          std::span<const std::uint8_t> body = {}) {
  HttpRequest request;
  request.method = method;
  request.url = url;
  request.has_body = method == "PUT";
  request.body = body;
  request.stall_limit = limit;
  HttpClient client;
  return client.send(request);
}

TEST(HttpClientStallLimit, APeerThatStopsMovingEndsTheCall) {
  const std::vector<std::uint8_t> body(1024, 'b');
  const struct {
    const char* label;
    SlowPeer::Kind kind;
    const char* method;
    const char* phrase;  // the failure, or the body failure once a head has arrived
    bool head_arrives;
  } cases[] = {
      {"never accepted", SlowPeer::Kind::NeverAccepts, "GET", "error sending request", false},
      {"no answer to a GET", SlowPeer::Kind::Silent, "GET", "error sending request", false},
      {"no answer to a PUT", SlowPeer::Kind::Silent, "PUT", "error sending request", false},
      {"a head and no body", SlowPeer::Kind::HeadThenSilence, "GET", "error decoding response body", true},
  };
  for (const auto& c : cases) {
    auto peer = std::make_unique<SlowPeer>(c.kind);
    const std::string url = peer->base() + "/zone/x.webp";
    const auto started = std::chrono::steady_clock::now();
    auto answer = testing::finish_within(kBound, peer, [&] { return send(c.method, url, 1s, body); });
    const auto took = std::chrono::steady_clock::now() - started;
    const std::string expected = std::string(c.phrase) + " for url (" + url + ")";
    if (c.head_arrives) {
      ASSERT_TRUE(answer.ok()) << c.label << ": " << answer.error();
      EXPECT_EQ(answer->status, 200) << c.label;
      EXPECT_TRUE(answer->body_failed) << c.label;
      EXPECT_EQ(answer->body_error, expected) << c.label;
    } else {
      ASSERT_FALSE(answer.ok()) << c.label;
      EXPECT_EQ(answer.error(), expected) << c.label;
    }
    EXPECT_GE(took, 1s) << c.label;
  }
}

TEST(HttpClientStallLimit, ATransferThatKeepsMovingFinishesPastTheLimit) {
  {
    auto peer = std::make_unique<SlowPeer>(SlowPeer::Kind::TrickledBody);
    const auto started = std::chrono::steady_clock::now();
    auto answer = testing::finish_within(kBound, peer, [&] { return send("GET", peer->base() + "/x", 1s); });
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_FALSE(answer->body_failed) << answer->body_error;
    EXPECT_EQ(answer->body.size(), SlowPeer::kTrickledBytes);
    EXPECT_GT(std::chrono::steady_clock::now() - started, 1500ms);
  }
  {
    // Read at about 2 MB/s through a small window: the upload takes longer than the limit
    // and never pauses for it.
    const std::vector<std::uint8_t> body(4 * 1024 * 1024, 'u');
    auto peer = std::make_unique<SlowPeer>(SlowPeer::Kind::SlowReader);
    const auto started = std::chrono::steady_clock::now();
    auto answer = testing::finish_within(kBound, peer, [&] { return send("PUT", peer->base() + "/x", 1s, body); });
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(peer->body_bytes_read(), body.size());
    EXPECT_GT(std::chrono::steady_clock::now() - started, 1500ms);
  }
}

}  // namespace
}  // namespace brisalen::net
