/*
 * Derives every path and marker line of the conversion layout from an output folder and a photo's
 * stem, and reads the marker back into the files the clean-up may remove. Paths are built with
 * join_path. listed_files keeps a line only when it names a single component, optionally under the
 * .thumbs prefix. The ImageMagick argument lists are fixed apart from their two paths.
 */
#include "commands/convert/conversion_layout.hpp"

#include <optional>

#include "base/c_string.hpp"
#include "base/utf8.hpp"
#include "commands/convert/convert.hpp"
#include "commands/files/path_join.hpp"

namespace brisalen::commands {

namespace {

constexpr std::string_view fallback_stem = "image";

// The last named component: empty and "." components do not count, and ".." names nothing.
std::string_view last_component(std::string_view path) {
  // E.g. "a/b/./" skips "" and "." and answers "b"; "a/.." answers empty, so photo_stem falls back
  // to "image".
  while (!path.empty()) {
    const std::size_t slash = path.rfind('/');
    const std::string_view component = slash == std::string_view::npos ? path : path.substr(slash + 1);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    if (component.empty() || component == ".") continue;
    // ".." ends the walk rather than reaching the name of the folder above.
    if (component == "..") return {};
    return component;
  }
  return {};
}

std::optional<ListedFile> listed_file(std::string_view line) {
  ListedFile listed;
  // Built with join_path, as thumbnail_marker_line builds its lines, so a thumbnail entry is
  // recognised by the same prefix it was written with.
  const std::string thumbnails = join_path(kThumbnailFolderName, "");
  if (line.starts_with(thumbnails)) {
    listed.in_thumbnail_folder = true;
    line.remove_prefix(thumbnails.size());
  }
  // Names only: whatever is removed by them stays inside the folder it is removed from.
  if (line.empty() || line == "." || line == ".." || line.find('/') != std::string_view::npos || holds_nul(line)) {
    return std::nullopt;
  }
  listed.name = std::string(line);
  return listed;
}

}  // namespace

std::string photo_stem(std::string_view input_path) {
  std::string_view name = last_component(input_path);
  if (name.empty()) return std::string(fallback_stem);
  // A leading dot starts no extension: ".hidden" stays whole.
  const std::size_t dot = name.rfind('.');
  // E.g. "IMG_1.tar.gz" gives "IMG_1.tar": only the last extension goes.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  if (!is_valid_utf8(name)) return std::string(fallback_stem);
  return std::string(name);
}

std::string webp_folder(std::string_view output_dir) { return join_path(output_dir, kConversionFolderName); }

std::string thumbnail_folder(std::string_view output_dir) {
  return join_path(webp_folder(output_dir), kThumbnailFolderName);
}

std::string conversion_marker_path(std::string_view output_dir) {
  return join_path(webp_folder(output_dir), kConversionMarkerName);
}

// A copy sits directly in webp, so its line is its bare name.
std::string copy_marker_line(std::string_view file_name) { return std::string(file_name); }

std::string thumbnail_marker_line(std::string_view file_name) { return join_path(kThumbnailFolderName, file_name); }

std::vector<ListedFile> listed_files(std::string_view marker_text) {
  std::vector<ListedFile> files;
  while (!marker_text.empty()) {
    // A last line without a line break still counts; an empty line yields no entry, since
    // listed_file refuses it.
    const std::size_t end = marker_text.find('\n');
    if (auto file = listed_file(marker_text.substr(0, end))) files.push_back(std::move(*file));
    if (end == std::string_view::npos) break;
    marker_text.remove_prefix(end + 1);
  }
  return files;
}

std::string webp_file_name(std::string_view stem) {
  std::string file(stem);
  file += ".webp";
  return file;
}

std::string webp_copy_path(std::string_view output_dir, std::string_view stem) {
  return join_path(webp_folder(output_dir), webp_file_name(stem));
}

std::string thumbnail_path(const std::string& output_dir, const std::string& stem) {
  return join_path(thumbnail_folder(output_dir), webp_file_name(stem));
}

std::vector<std::string> webp_copy_arguments(const std::string& input_path, const std::string& copy_path) {
  return {input_path, "-quality", "85", copy_path};
}

std::vector<std::string> thumbnail_arguments(const std::string& input_path, const std::string& thumb_path) {
  // ">" only ever shrinks: a photo already within the box keeps its size.
  return {input_path, "-resize", "1200x1200>", "-quality", "78", thumb_path};
}

}  // namespace brisalen::commands
