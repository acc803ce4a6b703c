#pragma once
// A TCP socket bound to a free port on 127.0.0.1: where the tests' own peers listen.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace brisalen::testing {

struct LoopbackSocket {
  int fd = -1;
  int port = 0;
  sockaddr_in address{};  // with the port taken
};

inline LoopbackSocket bind_loopback() {
  LoopbackSocket bound;
  bound.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bound.address.sin_family = AF_INET;
  bound.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(bound.fd, reinterpret_cast<sockaddr*>(&bound.address), sizeof bound.address);
  socklen_t length = sizeof bound.address;
  ::getsockname(bound.fd, reinterpret_cast<sockaddr*>(&bound.address), &length);
  bound.port = ntohs(bound.address.sin_port);
  return bound;
}

}  // namespace brisalen::testing
