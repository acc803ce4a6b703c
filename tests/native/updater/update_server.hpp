/*
 * The constructor registers one catch-all GET handler, binds a free loopback port, starts the
 * listening thread and blocks until the server runs. The destructor stops the server and joins
 * that thread. The handler logs each request into `seen_`, then answers from `replies_` by exact
 * path, or with 404. Tests call `set` or `set_package` before fetching and read `seen()`
 * afterwards; one mutex guards both containers across the server thread and the test thread.
 */
#pragma once
// An in-process update server on 127.0.0.1 with a free port: one manifest address and
// packages by name, each answer set by the test; it records the headers it received.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace brisalen::updater_testing {

class UpdateServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
  };

  UpdateServer() {
    // The pattern matches every path, so unknown paths reach the 404 branch instead of httplib's
    // default handling.
    server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      // The request is logged before the lookup, so requests that get a 404 still appear in
      // `seen()`.
      seen_.emplace_back(request.path,
                         std::make_pair(request.get_header_value("Accept"), request.get_header_value("User-Agent")));
      auto it = replies_.find(request.path);
      if (it == replies_.end()) {
        response.status = 404;
        response.set_content("no such file", "text/plain");
        return;
      }
      response.status = it->second.status;
      // An empty body sets no content, so a Reply like {302, ""} sends only the status.
      if (!it->second.body.empty()) response.set_content(it->second.body, it->second.content_type);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~UpdateServer() {
    server_.stop();
    thread_.join();
  }
  // Copying is disabled because the handler captures `this` and the object owns a running thread.
  UpdateServer(const UpdateServer&) = delete;
  UpdateServer& operator=(const UpdateServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    // Setting a path again replaces its earlier reply.
    replies_[path] = std::move(reply);
  }
  void set_package(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    set(path, Reply{200, std::string(bytes.begin(), bytes.end()), "application/octet-stream"});
  }

  // (path, (Accept, User-Agent)) of every request so far.
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> seen() const {
    // A copy is returned under the lock, so the server thread can keep appending while the test
    // inspects it.
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // It is mutable so that the const `seen()` can lock it.
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> seen_;
};

}  // namespace brisalen::updater_testing
