#pragma once
// WebP conversion and thumbnails through ImageMagick (asynchronous commands).
// Coroutine parameters are taken by value: they must outlive every suspension.
#include <string>
#include <vector>

#include "async/task.hpp"
#include "base/json.hpp"
#include "base/result.hpp"

namespace brisalen::commands {

// What a run that ends with 0 yet warns that its input is corrupt or cut short counts as.
enum class DamagedInput { Accepted, Fails };

// Runs `magick convert <args...>` on the blocking pool and waits without holding a worker.
// With DamagedInput::Fails such a run fails as a failed run does: "ImageMagick error: " and
// its standard error, which names the input.
async::Task<Status> run_magick(std::vector<std::string> args, DamagedInput damaged = DamagedInput::Accepted);

std::string thumbnail_path(const std::string& output_dir, const std::string& stem);

// The thumbnail's path, or the rejection text.
async::Task<Result<std::string>> generate_thumbnail(std::string input_path, std::string output_dir);
// The ConversionResult object, or the rejection text (only when the webp folder cannot be made).
async::Task<Result<Json>> convert_to_webp(std::string input_path, std::string output_dir);

}  // namespace brisalen::commands
