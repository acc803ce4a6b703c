/*
 * Routes a named host request to one of seven commands by a linear search of kCommands. The
 * synchronous commands read their "folder" argument and answer at once on the calling thread. Each
 * asynchronous command moves the request into a coroutine wrapped by guarded and handed to the
 * runtime's spawn. Each such coroutine reads its arguments one by one and stops at the first that
 * fails, answering that error through the responder; otherwise it awaits the command and answers
 * with its result.
 */
#include "app/dispatch_command.hpp"

#include <string_view>

#include "async/runtime.hpp"
#include "commands/convert/convert.hpp"
#include "commands/files/files.hpp"
#include "commands/upload/upload.hpp"
#include "host/args.hpp"

namespace brisalen {

namespace {

using host::Request;

// Reads one argument into `out`, or answers the refusal; false stops the command.
template <class T>
bool read(Request& request, Result<T> arg, T& out) {
  // A failed read has already answered the request, so the caller must co_return at once and
  // answer nothing more.
  if (!arg) {
    request.responder.reject_text(arg.error());
    return false;
  }
  // The value is moved out of the Result, so arg is not used again.
  out = std::move(arg).value();
  return true;
}

// Off the main thread: a slow disk or a large file must not freeze the window.
async::Task<void> run_read_local_file(Request request) {
  const host::ArgumentReader args(request);
  std::string path;
  if (!read(request, args.string("path"), path)) co_return;
  // The job is a named lambda because Runtime::blocking accepts only an lvalue. It captures path
  // by reference, which holds because path lives in this coroutine's frame until the await
  // resumes.
  auto job = [&path] { return commands::read_local_file(path); };
  request.responder.answer(co_await async::runtime().blocking(job));
}

void run_list_local_photos(Request& request) {
  // and_then calls list_local_photos only when "folder" was read; otherwise the read's error is
  // what gets answered.
  request.responder.answer(host::ArgumentReader(request).string("folder").and_then(commands::list_local_photos));
}

void run_cleanup_conversions(Request& request) {
  request.responder.answer(host::ArgumentReader(request).string("folder").and_then(commands::cleanup_conversions));
}

// generate_thumbnail and convert_to_webp: a photo, and the folder its `webp` folder goes in.
template <auto convert>
async::Task<void> run_photo_conversion(Request request) {
  const host::ArgumentReader args(request);
  std::string input, output;
  // inputPath is read before outputDir, so when both are missing the missing inputPath is the one
  // reported.
  if (!read(request, args.string("inputPath"), input)) co_return;
  if (!read(request, args.string("outputDir"), output)) co_return;
  request.responder.answer(co_await convert(std::move(input), std::move(output)));
}

async::Task<void> run_upload_to_bunny(Request request) {
  const host::ArgumentReader args(request);
  std::string file_path, folder, filename;
  // The access is filled one field at a time, in the order zone, password, endpoint, from the
  // bunny* arguments.
  commands::StorageZoneAccess access;
  if (!read(request, args.string("filePath"), file_path)) co_return;
  if (!read(request, args.string("bunnyZone"), access.zone)) co_return;
  if (!read(request, args.string("bunnyPassword"), access.password)) co_return;
  if (!read(request, args.string("bunnyEndpoint"), access.endpoint)) co_return;
  if (!read(request, args.string("folder"), folder)) co_return;
  if (!read(request, args.string("filename"), filename)) co_return;
  request.responder.answer(co_await commands::upload_to_bunny(std::move(file_path), std::move(access),
                                                              std::move(folder), std::move(filename)));
}

async::Task<void> run_rotate_photo_bunny(Request request) {
  const host::ArgumentReader args(request);
  commands::StorageZoneAccess access;
  std::string folder, filename;
  // Read through optional_string, so the read yields a std::optional rather than a plain string.
  std::optional<std::string> original;
  // The 0 is only a starting value; degrees is used only after the i32 read has succeeded.
  std::int32_t degrees = 0;
  if (!read(request, args.string("bunnyZone"), access.zone)) co_return;
  if (!read(request, args.string("bunnyPassword"), access.password)) co_return;
  if (!read(request, args.string("bunnyEndpoint"), access.endpoint)) co_return;
  if (!read(request, args.string("folder"), folder)) co_return;
  if (!read(request, args.string("filename"), filename)) co_return;
  if (!read(request, args.optional_string("originalFilename"), original)) co_return;
  if (!read(request, args.i32("degrees"), degrees)) co_return;
  request.responder.answer(co_await commands::rotate_photo_bunny(std::move(access), std::move(folder),
                                                                 std::move(filename), std::move(original), degrees));
}

// Every task answers even when something inside throws: the page must never wait forever.
async::Task<void> guarded(Request request, async::Task<void> (*command)(Request)) {
  // The responder is copied before the request is moved into the command, so the catch block can
  // still reject it.
  auto responder = request.responder;
  try {
    co_await command(std::move(request));
  } catch (...) {
    // The rejection text is "task failed: " followed by the exception's what() text, or "task
    // failed: unknown exception".
    responder.reject_text(async::describe_current_exception());
  }
}

// An asynchronous command: the task owns the request from here; nothing keeps, awaits or
// cancels it.
template <async::Task<void> (*command)(Request)>
void spawned(Request& request) {
  // guarded is a lazy Task, so nothing runs until spawn resumes it on a worker. The caller's
  // Request is left moved-from.
  async::runtime().spawn(guarded(std::move(request), command));
}

// A command name paired with the function that reads its arguments and answers, as a constexpr
// table entry.
struct Command {
  std::string_view name;
  void (*run)(Request&);
};

// The synchronous ones answer on the main thread before they return.
constexpr Command kCommands[] = {
    {"read_local_file", spawned<run_read_local_file>},
    {"list_local_photos", run_list_local_photos},
    {"cleanup_conversions", run_cleanup_conversions},
    {"generate_thumbnail", spawned<run_photo_conversion<commands::generate_thumbnail>>},
    {"convert_to_webp", spawned<run_photo_conversion<commands::convert_to_webp>>},
    {"upload_to_bunny", spawned<run_upload_to_bunny>},
    {"rotate_photo_bunny", spawned<run_rotate_photo_bunny>},
};

}  // namespace

// The first exact name match runs. On no match, false is returned and the request is left
// untouched.
bool dispatch_command(Request& request) {
  for (const Command& command : kCommands) {
    if (request.name == command.name) {
      command.run(request);
      return true;
    }
  }
  return false;
}

}  // namespace brisalen
