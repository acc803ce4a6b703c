#pragma once
// Where a photo's WebP copy and thumbnail go: <outputDir>/webp/<stem>.webp and
// <outputDir>/webp/.thumbs/<stem>.webp. thumbnail_path itself is declared in convert.hpp.
#include <string>
#include <string_view>
#include <vector>

namespace brisalen::commands {

// The last component of the path without its last extension; "image" when there is no
// last component (e.g. "a/..") or the stem is not valid UTF-8.
std::string photo_stem(std::string_view input_path);

std::string webp_folder(std::string_view output_dir);
std::string thumbnail_folder(std::string_view output_dir);
std::string webp_copy_path(std::string_view output_dir, std::string_view stem);

// The complete ImageMagick argument lists (after "convert"); nothing else is ever passed.
std::vector<std::string> webp_copy_arguments(const std::string& input_path, const std::string& copy_path);
std::vector<std::string> thumbnail_arguments(const std::string& input_path, const std::string& thumb_path);

}  // namespace brisalen::commands
