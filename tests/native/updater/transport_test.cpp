#include "host/updater/transport.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace brisalen::host::updater {
namespace {

TEST(UpdaterTransport, FollowsARedirectToTheDownloadHost) {
  httplib::Server server;
  server.Get("/desktop/latest.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/cdn/latest.json", 302);
  });
  server.Get("/cdn/latest.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"version\":\"0.1.2\"}", "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  auto answer = http_get(FetchRequest{"http://127.0.0.1:" + std::to_string(port) + "/desktop/latest.json", {}});
  server.stop();
  thread.join();
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), "{\"version\":\"0.1.2\"}");
}

}  // namespace
}  // namespace brisalen::host::updater
