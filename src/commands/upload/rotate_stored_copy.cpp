/*
 * Turns one stored copy in place. It downloads the copy with a GET and writes it into exclusive
 * temporary files from the blocking pool. It then runs ImageMagick on them, reads the result back
 * and PUTs it to the same object address. Once the temporaries exist, they are removed on every
 * path: right after a failed ImageMagick run, or otherwise inside the read job.
 */
#include "commands/upload/rotate_stored_copy.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "async/runtime.hpp"
#include "base/system_error_text.hpp"
#include "base/whole_file.hpp"
#include "commands/convert/convert.hpp"
#include "commands/upload/object_address.hpp"
#include "commands/upload/rotation_temp_files.hpp"
#include "commands/upload/storage_request.hpp"
#include "net/status_text.hpp"

namespace brisalen::commands {

namespace {

// Any 2xx status counts as success, for the download and the upload alike.
bool is_success(int status) { return status >= 200 && status <= 299; }

}  // namespace

async::Task<Result<CopyRotation>> rotate_stored_copy(StorageZoneAccess access, std::string folder,
                                                     RotationTarget target, std::int32_t degrees) {
  const std::string url = object_address(access, folder, target.name);
  // One client per copy, for its download and its upload.
  auto client = std::make_unique<net::HttpClient>();

  const net::HttpRequest download = storage_request("GET", url, access);
  auto got = co_await send_from_blocking_pool(*client, download);
  if (!got.ok()) co_return Error{fmt::format("Fallo de descarga de {}: {}", target.name, got.error())};
  // A 404 is not an error: it reports Absent so the caller can pass over a copy that was never
  // stored.
  if (got->status == 404) co_return CopyRotation::Absent;
  if (!is_success(got->status)) {
    co_return Error{fmt::format("Descarga rechazada de {} ({})", target.name, net::status_text(got->status))};
  }
  // The body is checked only after the status, so a rejected download reports its status rather
  // than a body failure.
  if (got->body_failed) co_return Error{fmt::format("Cuerpo ilegible de {}: {}", target.name, got->body_error)};
  const std::vector<std::uint8_t> original = std::move(got->body);

  const TargetFileName names = target_file_name(target.name);
  // Only the stored name's extension reaches the temporary files; the stem is used only in the
  // read error text.
  auto create_job = [&names, &original] { return create_rotation_temp_files(names.ext, original); };
  auto created = co_await async::runtime().blocking(create_job);
  if (!created.ok()) co_return Error{fmt::format("No se pudo escribir el temporal: {}", created.error())};
  const RotationTempFiles files = std::move(created).value();

  // -auto-orient applies the picture's own orientation before the turn, and the extension of
  // output_path picks the written format; degrees 90 and quality "85" give "-rotate 90 -quality
  // 85".
  std::vector<std::string> magick_args{files.input_path, "-auto-orient", "-rotate",        std::to_string(degrees),
                                       "-quality",       target.quality, files.output_path};
  auto turned = co_await run_magick(std::move(magick_args));
  if (!turned.ok()) {
    // No read job follows on this path, so both files are removed here before returning.
    remove_rotation_temp_files(files);
    co_return Error{turned.error()};
  }

  // Reading and removing share one blocking job, so the files go whether the read succeeds or
  // fails.
  auto read_job = [&files] {
    auto bytes = read_whole_file(files.output_path);
    remove_rotation_temp_files(files);
    // The converted copy's name was reserved empty: ImageMagick exiting well without writing
    // it (a multi-frame image goes to numbered files) must not blank the stored copy.
    if (bytes.ok() && bytes->empty()) return Result<Bytes>(Error{system_error_text(ENODATA)});
    return bytes;
  };
  auto read = co_await async::runtime().blocking(read_job);
  if (!read.ok()) co_return Error{fmt::format("No se pudo leer el resultado de {}: {}", names.stem, read.error())};
  const Bytes converted = std::move(read).value();

  // The same url and the same client as the download, so the turned copy replaces the original
  // under its own name.
  const net::HttpRequest upload = storage_request("PUT", url, access, converted);
  auto put = co_await send_from_blocking_pool(*client, upload);
  if (!put.ok()) co_return Error{fmt::format("Fallo de subida de {}: {}", target.name, put.error())};
  if (!is_success(put->status)) {
    co_return Error{fmt::format("Subida rechazada de {} ({})", target.name, net::status_text(put->status))};
  }
  co_return CopyRotation::Stored;
}

}  // namespace brisalen::commands
