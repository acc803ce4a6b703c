/*
 * Makes and inspects test pictures by running ImageMagick commands through the shim, so a test can
 * judge an image without relying on the code it checks. two_colour_photo has the shim draw a
 * picture into the scratch folder and returns the file's bytes. look_of does the reverse: it
 * writes bytes to a file, asks the shim for the size and two pixel colours, and folds them into a
 * PhotoLook that tests compare with ==. Both rely on run_shim, which keeps standard output and
 * discards standard error.
 */
#pragma once
// Photos for rotation tests, made and inspected with ImageMagick through the shim,
// independently of the code under test.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "commands/convert/magick_on_path.hpp"
#include "commands/files/scratch_folder.hpp"

namespace brisalen::testing {

// Runs the shim command with the given arguments through the shell. A failed popen gives an empty
// string. A failing command gives whatever it printed before it failed, and callers parse that as
// zeros.
inline std::string run_shim(const std::string& arguments) {
  FILE* out = ::popen((shim_command() + arguments + " 2>/dev/null").c_str(), "r");
  if (out == nullptr) return {};
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  ::pclose(out);
  return text;
}

// Binary mode keeps bytes untranslated. A file that cannot be opened yields an empty string,
// because the iterator over the failed stream already equals the end iterator.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two squares side by side, "left" then "right", saved in the format the name says.
inline std::string two_colour_photo(const ScratchFolder& scratch, const std::string& name, int side,
                                    const std::string& left, const std::string& right) {
  const std::string path = scratch / name;
  const std::string size = std::to_string(side) + "x" + std::to_string(side);
  // The path is single-quoted for the shell. +append sets the two squares side by side, so a side
  // of 10 yields a 20x10 picture.
  run_shim("-size " + size + " xc:" + left + " -size " + size + " xc:" + right + " +append '" + path + "'");
  return read_file(path);
}

inline std::string colour_name(int r, int g, int b) {
  // A channel above 180 counts as high and one below 80 counts as low; values from 80 to 180 are
  // neither. For example, (200,100,50) fails every test and becomes "other".
  auto high = [](int v) { return v > 180; };
  auto low = [](int v) { return v < 80; };
  if (high(r) && low(g) && low(b)) return "red";
  if (low(r) && low(g) && high(b)) return "blue";
  if (low(r) && high(g) && low(b)) return "lime";
  if (high(r) && high(g) && low(b)) return "yellow";
  return "other";
}

struct PhotoLook {
  std::string size;          // "WxH"
  std::string top_left;      // colour near the top-left corner
  std::string bottom_right;  // colour near the bottom-right corner
  bool operator==(const PhotoLook&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PhotoLook& look) {
  return out << look.size << " " << look.top_left << "/" << look.bottom_right;
}

inline PhotoLook look_of(const ScratchFolder& scratch, const std::string& bytes) {
  const std::string path = scratch / "look";
  std::ofstream(path, std::ios::binary) << bytes;
  // Each fx expression scales a channel from 0..1 to an integer in 0..255. The X and Y
  // placeholders are filled in by at.
  const std::string pixel = "%[fx:int(255*p{X,Y}.r)] %[fx:int(255*p{X,Y}.g)] %[fx:int(255*p{X,Y}.b)] ";
  auto at = [&pixel](const std::string& x, const std::string& y) {
    std::string text = pixel;
    // Precondition: the x and y arguments must not contain the letters X or Y, or this loop never
    // ends. "w-3" and "h-3" use only lowercase letters.
    for (std::size_t i; (i = text.find('X')) != std::string::npos;) text.replace(i, 1, x);
    for (std::size_t i; (i = text.find('Y')) != std::string::npos;) text.replace(i, 1, y);
    return text;
  };
  // Samples the pixels at (2,2) and (w-3,h-3), a little inside opposite corners. The output reads
  // "w h r g b r g b".
  std::istringstream in(run_shim("'" + path + "' -format '%w %h " + at("2", "2") + at("w-3", "h-3") + "' info:"));
  int w = 0, h = 0, r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
  in >> w >> h >> r1 >> g1 >> b1 >> r2 >> g2 >> b2;
  return {std::to_string(w) + "x" + std::to_string(h), colour_name(r1, g1, b1), colour_name(r2, g2, b2)};
}

}  // namespace brisalen::testing
