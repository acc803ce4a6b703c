#pragma once
// Joins a folder and a name the way every local path of the commands is built.
#include <string>
#include <string_view>

namespace brisalen::commands {

// "/" between the two, none when the folder already ends in "/" or is empty (an empty
// folder is the current one: it must not turn "webp" into "/webp").
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace brisalen::commands
