#include "net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "base/ascii_case.hpp"
#include "net/client_failure.hpp"
#include "net/http_token.hpp"
#include "net/url.hpp"

namespace brisalen::net {

namespace {

// Visible ASCII, blanks, tabs and bytes from 0x80 up (obs-text); never CR, LF or NUL.
bool is_header_value(std::string_view text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  }
  return true;
}

bool has_header(const Headers& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (equals_ignoring_ascii_case(key, name)) return true;
  }
  return false;
}

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

bool append(Slist& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (grown == nullptr) return false;
  list.release();
  list.reset(grown);
  return true;
}

// What a transfer collects; the callbacks run inside curl_easy_perform.
struct Exchange {
  HttpResponse response;
  bool head_complete = false;  // the final answer's header block has ended
  int current_status = 0;
};

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::size_t length = size * count;
  std::string_view line(data, length);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new answer begins (an interim 1xx, or the next hop of a redirect).
    exchange.response.headers.clear();
    exchange.head_complete = false;
    const auto blank = line.find(' ');
    const std::string code(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1, 3));
    exchange.current_status = std::atoi(code.c_str());
    return length;
  }
  if (trim(line).empty()) {
    if (exchange.current_status >= 200) exchange.head_complete = true;
    return length;
  }
  const auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    exchange.response.headers.emplace_back(std::string(line.substr(0, colon)),
                                           std::string(trim(line.substr(colon + 1))));
  }
  return length;
}

// The request body, handed to libcurl piece by piece (its read-callback path sends large
// bodies several times faster than a body given as POSTFIELDS).
struct BodySource {
  std::span<const std::uint8_t> bytes;
  const StreamedBody* streamed = nullptr;
  std::uint64_t offset = 0;
  bool failed = false;

  std::uint64_t length() const { return streamed != nullptr ? streamed->length : bytes.size(); }
};

std::size_t on_read(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& source = *static_cast<BodySource*>(user);
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(size * count, source.length() - source.offset));
  if (length == 0) return 0;
  if (source.streamed == nullptr) {
    std::memcpy(buffer, source.bytes.data() + source.offset, length);
    source.offset += length;
    return length;
  }
  const auto got = source.streamed->read(source.offset, {reinterpret_cast<std::uint8_t*>(buffer), length});
  // A body that ends before its announced length would leave the peer waiting for the rest.
  if (!got || *got == 0 || *got > length) {
    source.failed = true;
    return CURL_READFUNC_ABORT;
  }
  source.offset += *got;
  return *got;
}

// A followed 307/308 sends the body again from the start.
int on_seek(void* user, curl_off_t offset, int origin) {
  auto& source = *static_cast<BodySource*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::uint64_t>(offset) > source.length()) {
    return CURL_SEEKFUNC_FAIL;
  }
  source.offset = static_cast<std::uint64_t>(offset);
  return CURL_SEEKFUNC_OK;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = static_cast<Exchange*>(user)->response.body;
  body.insert(body.end(), data, data + size * count);
  return size * count;
}

FailureKind kind_of(CURLcode code, bool redirected) {
  switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return redirected ? FailureKind::Redirect : FailureKind::Builder;
    case CURLE_TOO_MANY_REDIRECTS: return FailureKind::Redirect;
    case CURLE_READ_ERROR:
    case CURLE_SEND_FAIL_REWIND: return FailureKind::Body;
    default: return FailureKind::Request;
  }
}

// One connection cache for every client of the process. Each upload makes a client of its own, and a new connection
// costs a round trip before the first byte (TLS a few more): on a slow link a batch lost a fifth of a second a file.
class SharedConnections {
 public:
  SharedConnections() : share_(curl_share_init()) {
    if (share_ == nullptr) return;
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &SharedConnections::lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &SharedConnections::unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  }
  CURLSH* get() const { return share_; }

 private:
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<SharedConnections*>(self)->mutexes_.at(static_cast<std::size_t>(data)).lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<SharedConnections*>(self)->mutexes_.at(static_cast<std::size_t>(data)).unlock();
  }

  std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
  CURLSH* share_;
};

// Never destroyed: clients on other threads may take its locks until the process ends.
CURLSH* shared_connections() {
  static SharedConnections* const connections = new SharedConnections;
  return connections->get();
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equals_ignoring_ascii_case(key, name)) return value;
  }
  return std::nullopt;
}

void init_process_networking() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::signal(SIGPIPE, SIG_IGN);
}

HttpClient::HttpClient() : handle_(curl_easy_init()) {}

HttpClient::~HttpClient() {
  if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

Result<HttpResponse> HttpClient::send(const HttpRequest& request) {
  auto url = parse_url(request.url);
  if (!url) return Error{describe_failure(FailureKind::Builder, std::nullopt)};
  const std::string href = url->href();
  auto fail = [&href](FailureKind kind) { return Error{describe_failure(kind, href)}; };

  if (!is_token(request.method)) return fail(FailureKind::Builder);
  Slist header_lines;
  for (const auto& [name, value] : request.headers) {
    if (!is_token(name) || !is_header_value(value)) return fail(FailureKind::Builder);
    // "Name:" with nothing after it would make libcurl drop the header; "Name;" sends it empty.
    if (!append(header_lines, value.empty() ? name + ";" : name + ": " + value)) return fail(FailureKind::Builder);
  }
  if (request.has_body) {
    // Empty lines keep libcurl from adding a form Content-Type or "Expect: 100-continue".
    if (!has_header(request.headers, "Content-Type") && !append(header_lines, "Content-Type:")) {
      return fail(FailureKind::Builder);
    }
    if (!has_header(request.headers, "Expect") && !append(header_lines, "Expect:")) return fail(FailureKind::Builder);
  }

  auto* curl = static_cast<CURL*>(handle_);
  if (curl == nullptr) return fail(FailureKind::Request);
  curl_easy_reset(curl);

  Exchange exchange;
  exchange.response.url = href;
  BodySource source{request.body, request.streamed_body ? &*request.streamed_body : nullptr};
  const std::string target = url->request_target_url();
  bool options_ok = true;
  auto set = [&options_ok](CURLcode code) { options_ok = options_ok && code == CURLE_OK; };
  set(curl_easy_setopt(curl, CURLOPT_URL, target.c_str()));
  set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
  if (CURLSH* share = shared_connections(); share != nullptr) set(curl_easy_setopt(curl, CURLOPT_SHARE, share));
  // The address is already in its final form: no second round of dot-segment removal.
  set(curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L));
  set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.redirect_protocols.c_str()));
  if (request.stall_limit.count() > 0) {
    const long seconds = static_cast<long>(request.stall_limit.count());
    set(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds));
    // Below one byte a second for the whole limit: nothing is moving. libcurl averages over
    // its last five seconds, so a stall that follows some traffic ends up to that much later.
    set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds));
  }
  if (request.max_redirects > 0) {
    set(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.max_redirects));
  }
  if (request.has_body) {
    set(curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L));
    set(curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.length())));
    set(curl_easy_setopt(curl, CURLOPT_READFUNCTION, &on_read));
    set(curl_easy_setopt(curl, CURLOPT_READDATA, &source));
    set(curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &on_seek));
    set(curl_easy_setopt(curl, CURLOPT_SEEKDATA, &source));
    // Fewer, larger writes: with libcurl's 64 KB default a 20 MB body often took four times as long.
    set(curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L));
    if (request.method != "PUT") set(curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
  } else if (request.method == "GET") {
    set(curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L));
  } else if (request.method == "HEAD") {
    set(curl_easy_setopt(curl, CURLOPT_NOBODY, 1L));
  } else {
    set(curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
  }
  set(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, header_lines.get()));
  set(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_header));
  set(curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange));
  set(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body));
  set(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange));
  if (!options_ok) return fail(FailureKind::Builder);

  const CURLcode code = curl_easy_perform(curl);
  // The header list is freed on return; the handle must not keep pointing at it.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  long redirects = 0;
  curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
  if (source.failed) return fail(FailureKind::Body);
  if (code != CURLE_OK) {
    if (exchange.head_complete && status >= 200 && code != CURLE_TOO_MANY_REDIRECTS) {
      exchange.response.status = static_cast<int>(status);
      exchange.response.body_failed = true;
      exchange.response.body_error = describe_failure(FailureKind::Decode, href);
      return std::move(exchange.response);
    }
    return fail(kind_of(code, redirects > 0));
  }
  exchange.response.status = static_cast<int>(status);
  return std::move(exchange.response);
}

}  // namespace brisalen::net
