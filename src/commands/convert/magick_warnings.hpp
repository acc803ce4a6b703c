#pragma once
// ImageMagick reads a cut-short or damaged JPEG to its end, fills what is missing with grey,
// writes the output and exits with 0: the damage shows only as warnings on its standard
// error. Measured with Debian's ImageMagick 6.9.11 on a JPEG cut at half its length:
//   convert: Premature end of JPEG file `half.jpg' @ warning/jpeg.c/JPEGWarningHandler/389.
//   convert: Corrupt JPEG data: premature end of data segment `half.jpg' @ warning/jpeg.c/...
// Other warnings leave a whole image ("Warning: unknown JFIF revision number", for one).
#include <string_view>

namespace brisalen::commands {

// True when a warning line says that the input is corrupt or ends too early. Only the
// message is read, never the quoted file name, so a photo named "corrupt.jpg" is no sign.
bool warns_of_damaged_input(std::string_view standard_error);

}  // namespace brisalen::commands
