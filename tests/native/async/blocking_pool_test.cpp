/*
 * Runs small jobs through runtime().blocking and checks what comes back: a plain value, or a job's
 * own Result passed through unwrapped once; a thrown exception turned into an error starting "task
 * failed: "; and an ok Status from a void job.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "async/runtime.hpp"
#include "support/run_task.hpp"

namespace brisalen::async {
namespace {

Task<Result<int>> value_job() {
  auto job = [] { return 7; };
  co_return co_await runtime().blocking(job);
}

Task<Result<int>> failing_job() {
  auto job = []() -> Result<int> { return Error{"refused"}; };
  co_return co_await runtime().blocking(job);
}

Task<Result<int>> throwing_job() {
  // The declared Result<int> return type is needed, since a body that only throws would otherwise
  // deduce void.
  auto job = []() -> Result<int> { throw std::runtime_error("lost"); };
  co_return co_await runtime().blocking(job);
}

Task<Status> void_job(std::string& touched) {
  auto job = [&touched] { touched = "ran"; };
  co_return co_await runtime().blocking(job);
}

TEST(BlockingPool, HandsBackOneLevelOfResult) {
  EXPECT_EQ(testing::run_task(value_job()).value(), 7);
  EXPECT_EQ(testing::run_task(failing_job()).error(), "refused");
  EXPECT_EQ(testing::run_task(throwing_job()).error(), "task failed: lost");
  std::string touched;
  EXPECT_TRUE(testing::run_task(void_job(touched)).ok());
  EXPECT_EQ(touched, "ran");
}

}  // namespace
}  // namespace brisalen::async
