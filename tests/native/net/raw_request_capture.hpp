/*
 * A constructor-started background thread runs serve_one, which reads up to the blank line, drains
 * any Content-Length body, replies and closes. head() blocks on that thread's future and can be
 * called only once, since get() consumes it. If no client connects, the destructor's shutdown
 * makes accept fail, so the thread returns an empty head.
 */
#pragma once
// Accepts one connection on 127.0.0.1, keeps the request's head exactly as it arrived and
// answers with a fixed reply: for what a parsing server would hide (an empty header value).
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "net/loopback_socket.hpp"

namespace brisalen::testing {

class RawRequestCapture {
 public:
  // The default reply has no body and closes the connection, so the client never waits for a
  // second exchange.
  explicit RawRequestCapture(std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
      : reply_(std::move(reply)) {
    const LoopbackSocket bound = bind_loopback();
    listener_ = bound.fd;
    port_ = bound.port;
    ::listen(listener_, 1);
    // listen() runs before the thread starts, so connections queue even before accept is reached.
    head_ = std::async(std::launch::async, [this] { return serve_one(); });
  }
  RawRequestCapture(const RawRequestCapture&) = delete;
  RawRequestCapture& operator=(const RawRequestCapture&) = delete;
  // Shutting the listener down wakes an accept still waiting, and the future is awaited before the
  // descriptor is closed under it.
  ~RawRequestCapture() {
    ::shutdown(listener_, SHUT_RDWR);
    if (head_.valid()) head_.wait();
    ::close(listener_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request line and header lines, up to the blank line.
  std::string head() { return head_.get(); }

 private:
  std::string serve_one() {
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return {};
    std::string data;
    char buffer[4096];
    std::size_t end = std::string::npos;
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      data.append(buffer, static_cast<std::size_t>(got));
    }
    // end + 2 keeps the last header's CRLF but drops the blank line; if the peer stopped early,
    // everything read is kept.
    std::string head = end == std::string::npos ? data : data.substr(0, end + 2);
    std::size_t body = 0;
    // The match is case-sensitive and exact; 16 is the length of "Content-Length: ".
    if (auto at = head.find("Content-Length: "); at != std::string::npos) {
      body = std::strtoul(&head[at + 16], nullptr, 10);
    }
    // Body bytes that arrived with the head count toward the body; the rest is drained before
    // replying.
    std::size_t have = end == std::string::npos ? 0 : data.size() - end - 4;
    while (have < body) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      have += static_cast<std::size_t>(got);
    }
    ::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    ::close(connection);
    return head;
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::future<std::string> head_;
};

}  // namespace brisalen::testing
