#pragma once
// Which web-view runtime the window uses: the installed one, unless the configuration
// names a fixed runtime shipped beside the program.
#include <string>

#include "base/result.hpp"

namespace brisalen::platform {

// Points the web view at `folder`, relative to the program's own folder, through the
// runtime's environment variable. Before the first web view exists.
Status use_fixed_web_view_runtime(const std::string& folder);

}  // namespace brisalen::platform
