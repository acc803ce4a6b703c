/*
 * Checks the updater's HTTP fetch against real local peers: an httplib server that answers with a
 * 302 redirect, and SlowPeer endpoints that stall at different stages. Each case builds a fetch
 * function with `http_fetch(timeout)` and calls it with a `FetchRequest` for one URL. It then
 * checks either the decoded status and body, or the exact error text, which always ends with " for
 * url (<url>)".
 */
#include "updater/transport.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "net/slow_peer.hpp"

namespace brisalen::updater {
namespace {

// The first address only redirects, so the expected body can arrive only if the fetch follows the
// 302 to /cdn/latest.json.
TEST(UpdaterTransport, FollowsARedirectToTheDownloadHost) {
  httplib::Server server;
  server.Get("/desktop/latest.json",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/cdn/latest.json", 302); });
  server.Get("/cdn/latest.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"version\":\"0.1.2\"}", "application/json");
  });
  // The server binds a free port, and the loop below waits until it is listening, so the fetch
  // cannot race the server's start-up.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  auto answer = http_fetch(std::chrono::seconds(5))(
      FetchRequest{"http://127.0.0.1:" + std::to_string(port) + "/desktop/latest.json", {}});
  // The server is stopped and joined before any ASSERT, so an early return cannot leave a joinable
  // std::thread to be destroyed.
  server.stop();
  thread.join();
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), "{\"version\":\"0.1.2\"}");
}

// A stalled update server ends the check or the download with the client's time-out text; a
// package that keeps arriving, however slowly, is taken whole.
TEST(UpdaterTransport, AStalledServerEndsTheFetch) {
  using namespace std::chrono_literals;
  using testing::SlowPeer;
  const struct {
    SlowPeer::Kind kind;
    std::optional<std::string> phrase;  // none: fetched whole
  } cases[] = {
      {SlowPeer::Kind::NeverAccepts, "error sending request"},
      {SlowPeer::Kind::Silent, "error sending request"},
      {SlowPeer::Kind::HeadThenSilence, "error decoding response body"},
      {SlowPeer::Kind::TrickledBody, std::nullopt},
  };
  for (const auto& c : cases) {
    auto peer = std::make_unique<SlowPeer>(c.kind);
    const std::string url = peer->base() + "/desktop/latest.json";
    // The fetch gets a 1s time-out, and `finish_within` gets a much larger 15s bound.
    auto answer = testing::finish_within(15s, peer, [&] { return http_fetch(1s)(FetchRequest{url, {}}); });
    if (c.phrase) {
      ASSERT_FALSE(answer.ok()) << url;
      // For example, a Silent peer at base B must yield "error sending request for url
      // (B/desktop/latest.json)".
      EXPECT_EQ(answer.error(), *c.phrase + " for url (" + url + ")");
    } else {
      ASSERT_TRUE(answer.ok()) << answer.error();
      // This peer keeps sending past the 1s time-out, and the test still expects all
      // kTrickledBytes bytes.
      EXPECT_EQ(answer->body.size(), SlowPeer::kTrickledBytes);
    }
  }
}

}  // namespace
}  // namespace brisalen::updater
