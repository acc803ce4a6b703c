#pragma once
// A host service: a named group of "plugin:<name>|<command>" commands behind the access check.
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "host/app_context.hpp"
#include "host/request.hpp"

namespace brisalen::platform {
class Platform;
}

namespace brisalen::host {

struct ServiceEnv {
  const AppContext& context;
  platform::Platform& platform;
};

class Service {
 public:
  virtual ~Service() = default;
  virtual std::string_view name() const = 0;
  // Scripts added to every page, in the order the services were registered.
  virtual std::vector<std::string> page_scripts() const { return {}; }
  // Called once while the application is built; an error is fatal.
  virtual Status setup(ServiceEnv& env) = 0;
  // A request that passed the access check, on the main thread. Must answer through
  // request.responder, now or later (an unknown command is refused with a clear text).
  virtual void handle(std::string_view command, Request request) = 0;
};

}  // namespace brisalen::host
