#pragma once
// What main does before any thread starts: libcurl's global set-up, and SIGPIPE ignored
// (with CURLOPT_NOSIGNAL libcurl leaves that signal to the program).
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <csignal>

namespace brisalen::testing {

class CurlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
};

// Included by every suite that sends requests; registered once for the whole binary.
inline ::testing::Environment* const curl_environment = ::testing::AddGlobalTestEnvironment(new CurlEnvironment);

}  // namespace brisalen::testing
