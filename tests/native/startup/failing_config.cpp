// A configuration that cannot be built, and a record of where it was built.
#include <pthread.h>

#include <cstdio>
#include <stdexcept>

#include "host/app_context.hpp"

namespace brisalen {

AppContext build_app_context() {
  pthread_attr_t attr;
  std::size_t stack = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  }
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  std::fprintf(stderr, "config thread stack %zu name %s\n", stack, name);
  throw std::runtime_error("invalid version in the configuration: 0.1");
}

}  // namespace brisalen
