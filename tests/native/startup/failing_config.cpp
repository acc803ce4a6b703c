// A configuration that cannot be built, and a record of where it was built and of the environment it saw.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "host/app_context.hpp"

namespace {

constexpr std::size_t kConfigStackSize = 8 * 1024 * 1024;
std::atomic<bool> name_read{false};

}  // namespace

// Holds the thread that starts the 8 MiB configuration thread until that thread has read its
// own name (5 s at most). A name given from outside after the start then comes too late every
// time, where the scheduler alone showed it in about 2 of 300 start-ups.
extern "C" int pthread_create(pthread_t* __restrict thread, const pthread_attr_t* __restrict attr,
                              void* (*start)(void*), void* __restrict arg) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  const int created = real(thread, attr, start, arg);
  std::size_t stack = 0;
  if (created == 0 && attr != nullptr && pthread_attr_getstacksize(attr, &stack) == 0 && stack == kConfigStackSize) {
    for (int waited = 0; waited < 500 && !name_read; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return created;
}

namespace brisalen {

AppContext build_app_context() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  name_read = true;
  pthread_attr_t attr;
  std::size_t stack = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  }
  std::fprintf(stderr, "config thread stack %zu name %s\n", stack, name);
  // What every ImageMagick process the host starts would inherit.
  const char* magick_threads = std::getenv("MAGICK_THREAD_LIMIT");
  std::fprintf(stderr, "MAGICK_THREAD_LIMIT=%s\n", magick_threads ? magick_threads : "(unset)");
  throw std::runtime_error("invalid version in the configuration: 0.1");
}

}  // namespace brisalen
