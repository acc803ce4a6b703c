// Whatever an update server answers: the manifest reader, the package choice, and the
// manifest written back out as the update object's rawJson.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json.hpp"
#include "updater/manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brisalen::updater;
  auto release = parse_manifest(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!release) return 0;
  (void)choose_package(*release, {"linux-x86_64", "windows-x86_64-msi", "windows-x86_64"});
  (void)brisalen::dump_compact(release->raw);
  (void)release->version.to_string();
  return 0;
}
