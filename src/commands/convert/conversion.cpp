/*
 * Converts one photo to a WebP copy inside the marked conversion folder, then makes its thumbnail,
 * answering the object the page reads: success, output_path, thumb_path, error. A missing input or
 * a failed ImageMagick run answers a failed conversion object, while a folder or marker failure
 * becomes an error Result.
 */
#include <fmt/format.h>

#include "base/system_error_text.hpp"
#include "base/utf8.hpp"
#include "commands/convert/conversion_layout.hpp"
#include "commands/convert/conversion_marker.hpp"
#include "commands/convert/convert.hpp"
#include "commands/convert/folder_tree.hpp"
#include "commands/convert/magick_safe_names.hpp"

namespace brisalen::commands {

namespace {

Json conversion_result(bool success, const std::string& output_path, const std::string& thumb_path, Json error) {
  Json result = Json::object();
  result["success"] = success;
  result["output_path"] = output_path;
  result["thumb_path"] = thumb_path;
  result["error"] = std::move(error);
  return result;
}

Json failed_conversion(std::string error) { return conversion_result(false, "", "", Json(std::move(error))); }

}  // namespace

async::Task<Result<Json>> convert_to_webp(std::string input_path, std::string output_dir) {
  if (!path_exists(input_path)) {
    co_return failed_conversion(fmt::format("Input file not found: {}", input_path));
  }

  const std::string stem = photo_stem(input_path);
  const std::string copy = webp_copy_path(output_dir, stem);
  // The folder and its marker come first, and the copy's name is recorded before ImageMagick
  // writes it, so the marker already lists the copy.
  int failure = make_marked_conversion_folder(output_dir);
  if (failure == 0) failure = record_conversion_output(output_dir, copy_marker_line(webp_file_name(stem)));
  if (failure != 0) {
    co_return make_error(fmt::format("Failed to create webp directory: {}", system_error_text(failure)));
  }

  auto record = [&output_dir](const std::string& name) {
    return record_conversion_output(output_dir, copy_marker_line(name));
  };
  Status converted = co_await run_magick_on_file(input_path, copy, webp_copy_arguments, record);
  if (!converted.ok()) co_return failed_conversion(converted.error());

  // The thumbnail comes from the source photo; its failure leaves the conversion a success.
  Result<std::string> thumb = co_await generate_thumbnail(input_path, output_dir);
  // The path is made valid UTF-8 for the answer: the stem already is, but output_dir need not be.
  co_return conversion_result(true, to_valid_utf8(copy), thumb.ok() ? thumb.value() : std::string(), Json(nullptr));
}

}  // namespace brisalen::commands
