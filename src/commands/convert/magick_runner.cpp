#include <fmt/format.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "async/runtime.hpp"
#include "async/semaphore.hpp"
#include "base/system_error_text.hpp"
#include "base/utf8.hpp"
#include "commands/convert/captured_process.hpp"
#include "commands/convert/convert.hpp"
#include "commands/convert/magick_warnings.hpp"

namespace brisalen::commands {

namespace {

// 200 conversions at once started 200 ImageMagick processes (and as many threads): no more
// run at once than the machine has cores, the rest wait their turn in order.
async::Semaphore& magick_processes() {
  static async::Semaphore places(std::max(1u, std::thread::hardware_concurrency()));
  return places;
}

}  // namespace

async::Task<Status> run_magick(std::vector<std::string> args, DamagedInput damaged) {
  std::vector<std::string> argv;
  argv.reserve(args.size() + 2);
  argv.emplace_back("magick");
  argv.emplace_back("convert");
  for (std::string& arg : args) argv.push_back(std::move(arg));

  // The process is started and waited for on the blocking pool; this coroutine is suspended
  // meanwhile, so no worker thread is held, and it resumes on a worker when the job ends.
  const auto place = co_await magick_processes().acquire();
  auto process_job = [&argv] { return run_captured(argv); };
  Result<CapturedRun> job = co_await async::runtime().blocking(process_job);
  if (!job.ok()) co_return make_error(fmt::format("Task join error: {}", job.error()));

  const CapturedRun& run = job.value();
  if (run.start_error == ENOENT) co_return make_error("Failed to run magick: program not found");
  if (run.start_error != 0)
    co_return make_error(fmt::format("Failed to run magick: {}", system_error_text(run.start_error)));
  const bool exited_well = WIFEXITED(run.wait_status) && WEXITSTATUS(run.wait_status) == 0;
  if (exited_well && (damaged == DamagedInput::Accepted || !warns_of_damaged_input(run.standard_error))) {
    co_return ok_status();
  }
  co_return make_error(fmt::format("ImageMagick error: {}", to_valid_utf8(run.standard_error)));
}

}  // namespace brisalen::commands
