#pragma once
// Update addresses: the manifest address's variables, and which transports are allowed.
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "updater/target.hpp"

namespace brisalen::updater {

// Replaces {{current_version}}, {{target}}, {{arch}} and {{bundle_type}}, also written
// with percent-encoded braces (%7B%7B ... %7D%7D).
std::string expand_endpoint(std::string_view address, std::string_view current_version, const UpdateTarget& target);

// Manifests and packages travel over https only; plain http when the build allows it
// (the local demo). Any other scheme is refused.
Status check_transport(std::string_view address, bool allow_insecure_transport);

}  // namespace brisalen::updater
