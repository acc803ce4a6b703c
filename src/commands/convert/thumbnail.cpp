/*
 * Makes a thumbnail of a photo inside the output folder's conversion folder. It checks the input,
 * creates the marked conversion folder and the thumbnail folder, and records the thumbnail's name
 * in the marker. Only then does it run ImageMagick through run_magick_on_file. Each name is
 * recorded before ImageMagick runs, so a clean-up can find it.
 */
#include <fmt/format.h>

#include <cerrno>

#include "base/system_error_text.hpp"
#include "base/utf8.hpp"
#include "commands/convert/conversion_layout.hpp"
#include "commands/convert/conversion_marker.hpp"
#include "commands/convert/convert.hpp"
#include "commands/convert/folder_tree.hpp"
#include "commands/convert/magick_safe_names.hpp"

namespace brisalen::commands {

async::Task<Result<std::string>> generate_thumbnail(std::string input_path, std::string output_dir) {
  if (!path_exists(input_path)) co_return make_error(fmt::format("Input file not found: {}", input_path));

  const std::string stem = photo_stem(input_path);
  std::string target = thumbnail_path(output_dir, stem);
  int failure = make_marked_conversion_folder(output_dir);
  // A `webp` that is no folder: the thumbnail's folder cannot be made inside it.
  if (failure == EEXIST) failure = ENOTDIR;
  // Each step runs only after the previous one answered 0, and the first errno is the one
  // reported.
  if (failure == 0) failure = make_folder_tree(thumbnail_folder(output_dir));
  // The final name is listed before ImageMagick runs, so a failed run still leaves it where a
  // clean-up looks.
  if (failure == 0) failure = record_conversion_output(output_dir, thumbnail_marker_line(webp_file_name(stem)));
  if (failure != 0) {
    co_return make_error(fmt::format("Failed to create thumbnail directory: {}", system_error_text(failure)));
  }

  // Also records the temporary name the output is written under before its rename, so that file is
  // listed too.
  auto record = [&output_dir](const std::string& name) {
    return record_conversion_output(output_dir, thumbnail_marker_line(name));
  };
  Status made = co_await run_magick_on_file(input_path, target, thumbnail_arguments, record);
  if (!made.ok()) co_return std::move(made).take_error();
  co_return to_valid_utf8(target);
}

}  // namespace brisalen::commands
