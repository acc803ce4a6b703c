/*
 * Checks that status_text gives the code, one blank and the reason phrase for each listed code,
 * and the code followed by "<unknown status code>" for codes it has no phrase for. Each text must
 * match exactly, down to 203's unhyphenated "Non Authoritative".
 */
#include "net/status_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace brisalen::net {
namespace {

TEST(StatusText, NumberBlankAndReasonPhrase) {
  // Each unknown code sits between named neighbours (306 between 301 and 307, 427 between 426 and
  // 428, 509 between 508 and 510), so a lookup that answered by range rather than by exact code
  // would fail here; 599 and 999 lie past every named code.
  const std::pair<int, const char*> cases[] = {
      {100, "100 Continue"},
      {102, "102 Processing"},
      {103, "103 Early Hints"},
      {200, "200 OK"},
      {201, "201 Created"},
      {203, "203 Non Authoritative Information"},
      {204, "204 No Content"},
      {207, "207 Multi-Status"},
      {208, "208 Already Reported"},
      {226, "226 IM Used"},
      {301, "301 Moved Permanently"},
      {306, "306 <unknown status code>"},
      {307, "307 Temporary Redirect"},
      {308, "308 Permanent Redirect"},
      {400, "400 Bad Request"},
      {401, "401 Unauthorized"},
      {403, "403 Forbidden"},
      {404, "404 Not Found"},
      {407, "407 Proxy Authentication Required"},
      {408, "408 Request Timeout"},
      {413, "413 Payload Too Large"},
      {414, "414 URI Too Long"},
      {416, "416 Range Not Satisfiable"},
      {418, "418 I'm a teapot"},
      {419, "419 <unknown status code>"},
      {421, "421 Misdirected Request"},
      {422, "422 Unprocessable Entity"},
      {423, "423 Locked"},
      {424, "424 Failed Dependency"},
      {425, "425 Too Early"},
      {426, "426 Upgrade Required"},
      {427, "427 <unknown status code>"},
      {428, "428 Precondition Required"},
      {429, "429 Too Many Requests"},
      {431, "431 Request Header Fields Too Large"},
      {451, "451 Unavailable For Legal Reasons"},
      {500, "500 Internal Server Error"},
      {503, "503 Service Unavailable"},
      {505, "505 HTTP Version Not Supported"},
      {506, "506 Variant Also Negotiates"},
      {507, "507 Insufficient Storage"},
      {508, "508 Loop Detected"},
      {509, "509 <unknown status code>"},
      {510, "510 Not Extended"},
      {511, "511 Network Authentication Required"},
      {599, "599 <unknown status code>"},
      {999, "999 <unknown status code>"},
  };
  // EXPECT_EQ does not stop the test, so a wrong text fails its own entry and the loop goes on
  // through the rest.
  for (const auto& [status, text] : cases) EXPECT_EQ(status_text(status), text);
}

}  // namespace
}  // namespace brisalen::net
