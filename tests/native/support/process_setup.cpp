// The suites share the program's process-wide set-up, made once before any test runs.
#include <gtest/gtest.h>

#include "net/http_client.hpp"

namespace {

class ProcessSetup : public ::testing::Environment {
 public:
  void SetUp() override { brisalen::net::init_process_networking(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ProcessSetup);

}  // namespace
