#include "app/dispatch_command.hpp"

#include <string_view>

#include "commands/convert/convert.hpp"
#include "commands/files/files.hpp"
#include "commands/upload/upload.hpp"
#include "host/args.hpp"
#include "host/async/runtime.hpp"

namespace brisalen {

namespace {

using host::Request;

// Answers a command's outcome: its value, or its error text as a JSON text.
template <class T, class ToJson>
void answer(Request& request, Result<T> outcome, ToJson to_json) {
  if (outcome) {
    request.responder.resolve(to_json(std::move(outcome).value()));
  } else {
    request.responder.reject_text(outcome.error());
  }
}

Json as_json(Json value) { return value; }
Json as_json_text(std::string value) { return Json(std::move(value)); }
Json as_json_list(std::vector<std::string> names) {
  Json list = Json::array();
  for (auto& name : names) list.push_back(std::move(name));
  return list;
}

// Reads one argument into `out`, or answers the refusal; false stops the command.
template <class T>
bool read(Request& request, Result<T> arg, T& out) {
  if (!arg) {
    request.responder.reject_text(arg.error());
    return false;
  }
  out = std::move(arg).value();
  return true;
}

// Off the main thread: a slow disk or a large file must not freeze the window.
async::Task<void> run_read_local_file(Request request) {
  const host::ArgumentReader args(request);
  std::string path;
  if (!read(request, args.string("path"), path)) co_return;
  auto job = [&path] { return commands::read_local_file(path); };
  auto bytes = co_await async::runtime().blocking(job);
  if (bytes) {
    request.responder.resolve_bytes(std::move(bytes).value());
  } else {
    request.responder.reject_text(bytes.error());
  }
}

void run_list_local_photos(Request& request) {
  const host::ArgumentReader args(request);
  std::string folder;
  if (!read(request, args.string("folder"), folder)) return;
  answer(request, commands::list_local_photos(folder), as_json);
}

void run_cleanup_conversions(Request& request) {
  const host::ArgumentReader args(request);
  std::string folder;
  if (!read(request, args.string("folder"), folder)) return;
  answer(request, commands::cleanup_conversions(folder), as_json);
}

async::Task<void> run_generate_thumbnail(Request request) {
  const host::ArgumentReader args(request);
  std::string input, output;
  if (!read(request, args.string("inputPath"), input)) co_return;
  if (!read(request, args.string("outputDir"), output)) co_return;
  answer(request, co_await commands::generate_thumbnail(std::move(input), std::move(output)), as_json_text);
}

async::Task<void> run_convert_to_webp(Request request) {
  const host::ArgumentReader args(request);
  std::string input, output;
  if (!read(request, args.string("inputPath"), input)) co_return;
  if (!read(request, args.string("outputDir"), output)) co_return;
  answer(request, co_await commands::convert_to_webp(std::move(input), std::move(output)), as_json);
}

async::Task<void> run_upload_to_bunny(Request request) {
  const host::ArgumentReader args(request);
  std::string file_path, folder, filename;
  commands::StorageZoneAccess access;
  if (!read(request, args.string("filePath"), file_path)) co_return;
  if (!read(request, args.string("bunnyZone"), access.zone)) co_return;
  if (!read(request, args.string("bunnyPassword"), access.password)) co_return;
  if (!read(request, args.string("bunnyEndpoint"), access.endpoint)) co_return;
  if (!read(request, args.string("folder"), folder)) co_return;
  if (!read(request, args.string("filename"), filename)) co_return;
  answer(request,
         co_await commands::upload_to_bunny(std::move(file_path), std::move(access), std::move(folder),
                                            std::move(filename)),
         as_json_text);
}

async::Task<void> run_rotate_photo_bunny(Request request) {
  const host::ArgumentReader args(request);
  commands::StorageZoneAccess access;
  std::string folder, filename;
  std::optional<std::string> original;
  std::int32_t degrees = 0;
  if (!read(request, args.string("bunnyZone"), access.zone)) co_return;
  if (!read(request, args.string("bunnyPassword"), access.password)) co_return;
  if (!read(request, args.string("bunnyEndpoint"), access.endpoint)) co_return;
  if (!read(request, args.string("folder"), folder)) co_return;
  if (!read(request, args.string("filename"), filename)) co_return;
  if (!read(request, args.optional_string("originalFilename"), original)) co_return;
  if (!read(request, args.i32("degrees"), degrees)) co_return;
  answer(request,
         co_await commands::rotate_photo_bunny(std::move(access), std::move(folder), std::move(filename),
                                               std::move(original), degrees),
         as_json_list);
}

// Every task answers even when something inside throws: the page must never wait forever.
async::Task<void> guarded(Request request, async::Task<void> (*command)(Request)) {
  auto responder = request.responder;
  try {
    co_await command(std::move(request));
  } catch (...) {
    responder.reject_text(async::describe_current_exception());
  }
}

void spawn(Request& request, async::Task<void> (*command)(Request)) {
  // The task owns the request from here; nothing keeps, awaits or cancels it.
  async::runtime().spawn(guarded(std::move(request), command));
}

}  // namespace

bool dispatch_command(Request& request) {
  const std::string_view name = request.name;
  // The seven names are 15 to 19 characters long: anything else needs no comparison.
  if (name.size() < 15 || name.size() > 19) return false;
  if (name == "read_local_file") return spawn(request, run_read_local_file), true;
  if (name == "list_local_photos") return run_list_local_photos(request), true;
  if (name == "cleanup_conversions") return run_cleanup_conversions(request), true;
  if (name == "generate_thumbnail") return spawn(request, run_generate_thumbnail), true;
  if (name == "convert_to_webp") return spawn(request, run_convert_to_webp), true;
  if (name == "upload_to_bunny") return spawn(request, run_upload_to_bunny), true;
  if (name == "rotate_photo_bunny") return spawn(request, run_rotate_photo_bunny), true;
  return false;
}

}  // namespace brisalen
