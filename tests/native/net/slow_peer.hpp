#pragma once
// A peer on 127.0.0.1 that is slow the ways a bad network is: it never takes the connection,
// takes it and answers nothing, answers a head and then nothing, trickles its body, or reads
// a request body a little at a time. Going away frees whatever call is still waiting on it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/loopback_socket.hpp"

namespace brisalen::testing {

class SlowPeer {
 public:
  enum class Kind {
    NeverAccepts,     // its one place in the queue is taken: connecting hangs
    Silent,           // reads the request and answers nothing
    HeadThenSilence,  // answers a 200 head announcing a body, and sends none of it
    TrickledBody,     // answers 200 and sends its body a byte every 100 ms
    SlowReader,       // reads a request body through a small window every 50 ms, then answers 201
  };

  static constexpr std::size_t kTrickledBytes = 20;

  explicit SlowPeer(Kind kind) : kind_(kind) {
    const LoopbackSocket bound = bind_loopback();
    listener_ = bound.fd;
    port_ = bound.port;
    if (kind_ == Kind::SlowReader) {
      // A small window, so the body waits in the sender rather than in our buffers.
      const int size = 64 * 1024;
      ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    ::listen(listener_, 0);
    if (kind_ == Kind::NeverAccepts) {
      // A backlog of 0 holds one connection; with it taken, the next SYN gets no answer.
      filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      ::connect(filler_, reinterpret_cast<const sockaddr*>(&bound.address), sizeof bound.address);
      return;
    }
    thread_ = std::thread([this] { serve(); });
  }
  SlowPeer(const SlowPeer&) = delete;
  SlowPeer& operator=(const SlowPeer&) = delete;
  ~SlowPeer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    {
      std::lock_guard lock(mutex_);
      for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
    }
    if (thread_.joinable()) thread_.join();
    for (int connection : connections_) ::close(connection);
    if (filler_ >= 0) ::close(filler_);
    ::close(listener_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Request body bytes a SlowReader took in.
  std::size_t body_bytes_read() const { return body_bytes_; }

 private:
  void serve() {
    while (!stopping_) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      {
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
      }
      answer(connection);
    }
  }

  void send_text(int connection, const std::string& text) {
    ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
  }

  void pause(std::chrono::milliseconds length) {
    for (auto end = std::chrono::steady_clock::now() + length; !stopping_ && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  void answer(int connection) {
    std::string data;
    std::vector<char> buffer(256 * 1024);
    std::size_t end = std::string::npos;
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(connection, buffer.data(), 4096, 0);
      if (got <= 0) return;
      data.append(buffer.data(), static_cast<std::size_t>(got));
    }
    switch (kind_) {
      case Kind::NeverAccepts:
      case Kind::Silent: return;
      case Kind::HeadThenSilence: send_text(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"); return;
      case Kind::TrickledBody:
        send_text(connection, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kTrickledBytes) + "\r\n\r\n");
        for (std::size_t sent = 0; sent < kTrickledBytes && !stopping_; ++sent) {
          pause(std::chrono::milliseconds(100));
          send_text(connection, "x");
        }
        return;
      case Kind::SlowReader: {
        std::size_t expected = 0;
        if (auto at = data.find("Content-Length: "); at != std::string::npos) {
          expected = std::strtoul(&data[at + 16], nullptr, 10);
        }
        std::size_t have = data.size() - end - 4;
        while (have < expected && !stopping_) {
          pause(std::chrono::milliseconds(50));
          const ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
          if (got <= 0) return;
          have += static_cast<std::size_t>(got);
        }
        body_bytes_ = have;
        send_text(connection, "HTTP/1.1 201 Created\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
      }
    }
  }

  Kind kind_;
  int listener_ = -1;
  int filler_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> body_bytes_{0};
  std::mutex mutex_;
  std::vector<int> connections_;
  std::thread thread_;
};

// Runs `call` on a thread of its own and waits `bound` for it. A call still waiting then has
// hung: that is a failure, and the peer is dropped so that the call ends and the suite goes on.
template <class Call>
auto finish_within(std::chrono::seconds bound, std::unique_ptr<SlowPeer>& peer, Call call) -> decltype(call()) {
  std::packaged_task<decltype(call())()> task(std::move(call));
  auto result = task.get_future();
  std::thread thread(std::move(task));
  if (result.wait_for(bound) != std::future_status::ready) {
    ADD_FAILURE() << "the call still waits after " << bound.count() << " s";
    peer.reset();
  }
  thread.join();
  return result.get();
}

}  // namespace brisalen::testing
