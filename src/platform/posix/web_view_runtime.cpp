/*
 * Sets the runtime's folder variable to the given folder, resolved against the directory of
 * executable_path().
 */
#include "platform/web_view_runtime.hpp"

#include <cstdlib>

#include "platform/platform.hpp"

namespace brisalen::platform {

Status use_fixed_web_view_runtime(const std::string& folder) {
  std::string exe = executable_path();
  auto slash = exe.rfind('/');
  // When the program path holds no slash, for example when it is empty, nothing is set and success
  // is returned.
  if (slash == std::string::npos) return ok_status();
  std::string path = exe.substr(0, slash) + "/" + folder;
  if (setenv("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", path.c_str(), 1) != 0) {
    return Error{"the environment variable WEBVIEW2_BROWSER_EXECUTABLE_FOLDER could not be set"};
  }
  return ok_status();
}

}  // namespace brisalen::platform
