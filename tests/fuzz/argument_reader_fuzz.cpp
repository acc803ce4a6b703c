// A call's body as the ipc scheme reads it (JSON when it parses, else every key missing;
// or a raw byte payload), then every read the commands and host services make of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json.hpp"
#include "host/args.hpp"
#include "host/request.hpp"

namespace {

using brisalen::Json;
using brisalen::host::ArgumentReader;

constexpr const char* kKeys[] = {"path", "folder", "degrees", "originalFilename", "options", "url", "rid", "", "x"};

void read_everything(const ArgumentReader& args, bool nested) {
  for (const char* key : kKeys) {
    auto text = args.string(key);
    if (!text) (void)brisalen::dump_compact(Json(text.error()));
    (void)args.i32(key);
    (void)args.optional_string(key);
    (void)args.optional_bool(key);
    if (const Json* value = args.value(key)) (void)brisalen::json_kind_text(*value);
    (void)args.text(key);
    (void)args.flag(key);
    (void)args.integer_or(key, 7);
  }
  // The dialogs read their options from a nested object when there is one.
  if (!nested) read_everything(args.nested_or_self("options"), true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  brisalen::host::Request request;
  request.name = "fuzz_command";
  const std::uint8_t* body = data + 1;
  const std::size_t body_size = size - 1;
  if (data[0] & 1) {
    request.args = brisalen::Bytes(body, body + body_size);
  } else {
    Json value = Json::parse(body, body + body_size, nullptr, false);
    request.args = value.is_discarded() ? Json() : std::move(value);
  }
  read_everything(ArgumentReader(request), false);
  return 0;
}
