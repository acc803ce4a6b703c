/*
 * Joins a folder and a name with at most one added slash: "a/" and "b" give "a/b", while "" and
 * "b" give "b".
 */
#include "commands/files/path_join.hpp"

namespace brisalen::commands {

std::string join_path(std::string_view folder, std::string_view name) {
  std::string joined;
  joined.reserve(folder.size() + 1 + name.size());
  joined.append(folder);
  if (!folder.empty() && folder.back() != '/') joined.push_back('/');
  joined.append(name);
  return joined;
}

}  // namespace brisalen::commands
