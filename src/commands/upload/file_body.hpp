#pragma once
// A local file as the body of a PUT. A regular file is read piece by piece as it goes out:
// a camera photo is neither held whole in memory nor read while the link waits. Anything
// else (a pipe) has no length to announce, so it is read whole first, as before.
#include <cstdint>
#include <string>

#include "base/bytes.hpp"
#include "base/file_descriptor.hpp"
#include "base/result.hpp"
#include "net/http_client.hpp"

namespace brisalen::commands {

class FileBody {
 public:
  // The system error text when the file cannot be opened or read, or is a folder. Blocking.
  static Result<FileBody> open(const std::string& path);

  // Points the request's body at the file; this FileBody must outlive the send.
  void attach(net::HttpRequest& request) const;

 private:
  FileDescriptor file_;
  std::uint64_t length_ = 0;
  Bytes whole_;  // only for a file that is not a regular one
};

}  // namespace brisalen::commands
