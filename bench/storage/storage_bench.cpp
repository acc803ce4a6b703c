// Times upload_to_bunny and the rotation of one stored copy against a running storage
// zone (fakes/storage). The zone password comes from BENCH_STORAGE_KEY.
//
//   storage_bench upload ENDPOINT ZONE FILE RUNS   seconds of each upload of FILE, one a line
//   storage_bench rotate ENDPOINT ZONE FILE RUNS   stores FILE once, then seconds of each rotation of it
#include <curl/curl.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include "async/runtime.hpp"
#include "commands/upload/rotate_stored_copy.hpp"
#include "commands/upload/upload.hpp"

namespace {

using namespace brisalen;

template <class T>
T wait_for(async::Task<T> task) {
  std::promise<T> done;
  auto future = done.get_future();
  auto wrapper = [](async::Task<T> inner, std::promise<T>& out) -> async::Task<void> {
    out.set_value(co_await std::move(inner));
  };
  async::runtime().spawn(wrapper(std::move(task), done));
  return future.get();
}

int fail(const std::string& text) {
  std::fprintf(stderr, "storage_bench: %s\n", text.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return fail("usage: storage_bench upload|rotate ENDPOINT ZONE FILE RUNS");
  const char* key = std::getenv("BENCH_STORAGE_KEY");
  if (key == nullptr) return fail("BENCH_STORAGE_KEY is not set");
  std::signal(SIGPIPE, SIG_IGN);
  curl_global_init(CURL_GLOBAL_DEFAULT);

  const std::string mode = argv[1];
  const commands::StorageZoneAccess access{argv[3], key, argv[2]};
  const std::string file = argv[4];
  const int runs = std::atoi(argv[5]);
  if (runs <= 0) return fail("RUNS must be a positive number");

  if (mode == "rotate") {
    auto stored = wait_for(commands::upload_to_bunny(file, access, "bench/rot", "photo.jpg"));
    if (!stored.ok()) return fail(stored.error());
  }
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (mode == "upload") {
      auto answer = wait_for(commands::upload_to_bunny(file, access, "bench/up", "photo.bin"));
      if (!answer.ok()) return fail(answer.error());
    } else if (mode == "rotate") {
      auto turned = wait_for(commands::rotate_stored_copy(access, "bench/rot", {"photo.jpg", "85"}, 90));
      if (!turned.ok()) return fail(turned.error());
    } else {
      return fail("unknown mode " + mode);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", spent.count());
  }
  return 0;
}
