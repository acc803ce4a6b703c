#pragma once
// ImageMagick reads its own syntax in the file names it is given: "50%d.jpg" is written as
// "500.webp", "png:/x" names a format, "a[1].jpg" selects a frame, "*" and "?" glob, a
// leading "-" is an option and a leading "|" a command. A path holding any of that is run
// on safe names instead; ordinary paths keep their exact argument lists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "async/task.hpp"
#include "base/result.hpp"

namespace brisalen::commands {

// True when ImageMagick would read more than a file name in the path: "%", "[", "]", "*",
// "?", "{", "}", a leading "-", "+", "@", "|" or "~", or a "prefix:" before the first "/".
bool magick_reads_specially(std::string_view path);

using MagickArguments = std::vector<std::string> (*)(const std::string& input, const std::string& output);

// Told the name of a file about to be written beside the output; 0 or the errno that stops it.
using BeforeWriting = std::function<int(const std::string& file_name)>;

// `magick convert` with arguments(input, output); an input that ImageMagick reports corrupt
// or cut short fails it (DamagedInput::Fails). When either path reads specially, the
// input is given through a link with a safe name in a fresh private temporary folder, and
// the output is written under a safe temporary name in its own folder (reached through a
// second link; `before_writing` is told that name first) and renamed into place once
// ImageMagick succeeds, so a link planted at the output path is replaced, never written
// through. Failures of that set-up are "Failed to run magick: " and the system's text;
// ImageMagick's own message names the given paths.
async::Task<Status> run_magick_on_file(std::string input, std::string output, MagickArguments arguments,
                                       BeforeWriting before_writing);

}  // namespace brisalen::commands
