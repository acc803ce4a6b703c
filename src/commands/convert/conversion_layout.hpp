#pragma once
// Where a photo's WebP copy and thumbnail go: <outputDir>/webp/<stem>.webp and
// <outputDir>/webp/.thumbs/<stem>.webp. thumbnail_path itself is declared in convert.hpp.
//
// A photo folder may hold a `webp` folder of the photographer's own. So the conversions mark
// the one they write into with the file <outputDir>/webp/.brisalen-conversions, one line per
// file written there, relative to `webp` ("IMG_1.webp", ".thumbs/IMG_1.webp"), and the
// clean-up removes only what that file lists.
#include <string>
#include <string_view>
#include <vector>

namespace brisalen::commands {

inline constexpr std::string_view kConversionFolderName = "webp";
inline constexpr std::string_view kThumbnailFolderName = ".thumbs";
inline constexpr std::string_view kConversionMarkerName = ".brisalen-conversions";

// The last component of the path without its last extension; "image" when there is no
// last component (e.g. "a/..") or the stem is not valid UTF-8.
std::string photo_stem(std::string_view input_path);

// "<stem>.webp": the name of a photo's copy and of its thumbnail.
std::string webp_file_name(std::string_view stem);

std::string webp_folder(std::string_view output_dir);
std::string thumbnail_folder(std::string_view output_dir);
std::string webp_copy_path(std::string_view output_dir, std::string_view stem);

std::string conversion_marker_path(std::string_view output_dir);

// The marker's line for a file of that name written into `webp` or into `webp/.thumbs`.
std::string copy_marker_line(std::string_view file_name);
std::string thumbnail_marker_line(std::string_view file_name);

// A file the marker lists: a name directly in `webp` or directly in `webp/.thumbs`.
struct ListedFile {
  bool in_thumbnail_folder = false;
  std::string name;

  bool operator==(const ListedFile&) const = default;
};
// The marker's lines read back, in order. A line that could name anything else is left out:
// an absolute path, a "." or ".." step, a slash other than the one after ".thumbs", an empty
// name, a NUL.
std::vector<ListedFile> listed_files(std::string_view marker_text);

// The complete ImageMagick argument lists (after "convert"); nothing else is ever passed.
std::vector<std::string> webp_copy_arguments(const std::string& input_path, const std::string& copy_path);
std::vector<std::string> thumbnail_arguments(const std::string& input_path, const std::string& thumb_path);

}  // namespace brisalen::commands
