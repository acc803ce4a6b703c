/*
 * Lets ImageMagick work on paths it would otherwise read as syntax, by handing it links with plain
 * names in a fresh private temporary folder. make_safe_names builds the links and the safe input
 * and output names. run_magick_on_file does that set-up on the blocking pool and tells
 * before_writing the temporary name, then runs run_magick on the safe names. finish then renames
 * the written file into place or deletes it, and removes the links and the folder.
 * with_given_paths puts the caller's paths back into ImageMagick's message; paths that read
 * plainly skip all of this.
 */
#include "commands/convert/magick_safe_names.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "async/runtime.hpp"
#include "base/system_error_text.hpp"
#include "base/temp_folder.hpp"
#include "commands/convert/convert.hpp"

namespace brisalen::commands {

namespace {

// The names ImageMagick is given, and where its output lands.
struct SafeNames {
  std::string folder;   // the private temporary folder holding the links
  std::string input;    // what ImageMagick reads
  std::string output;   // what ImageMagick writes
  // Empty when the output reads plainly; finish then has nothing to rename or delete.
  std::string written;  // that output's real path, when it is not the target itself
  // Every link made so far, so a failure midway removes exactly those.
  std::vector<std::string> links;
};

// ".webp" for "x.webp", when the extension is plain letters and digits; else nothing.
std::string plain_extension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A name like ".bashrc", a trailing dot or an extension over ten characters gives none;
  // "a/x.webp" has dot 1 and size 6, 6 - 1 = 5, so ".webp" is answered.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() || name.size() - dot > 11) return {};
  for (char c : name.substr(dot + 1)) {
    // Only letters and digits pass, so the extension copied into a safe name cannot bring back "%"
    // or "[".
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
  }
  return std::string(name.substr(dot));
}

// Links made in the private folder must point at absolute paths.
std::string absolute(const std::string& path) {
  if (path.starts_with('/')) return path;
  char cwd[4096];
  // Without a readable working folder the relative path is kept as given.
  if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// For a bare name rfind answers npos, and npos + 1 wraps to 0, giving the whole path.
std::string file_name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string random_token() {
  std::random_device device;
  // Two 32-bit draws give sixteen hex digits for the temporary output name.
  return fmt::format("{:08x}{:08x}", device(), device());
}

void remove_safe_names(const SafeNames& names) {
  for (const auto& link : names.links) ::unlink(link.c_str());
  if (!names.folder.empty()) ::rmdir(names.folder.c_str());
}

Result<SafeNames> make_safe_names(const std::string& input, const std::string& output) {
  SafeNames names{{}, input, output, {}, {}};
  std::string base = temp_folder();
  // A temporary folder whose own path reads specially would make every safe name special again;
  // the added "/" lets a "prefix:" before it be seen.
  if (magick_reads_specially(base + "/")) base = "/tmp";
  std::string folder = base + "/brisalen-magick-XXXXXX";
  // mkdtemp replaces the six X's in place, which is why folder is a writable copy.
  if (::mkdtemp(folder.data()) == nullptr) return Error{system_error_text(errno)};  // mode 0700: ours alone
  names.folder = folder;

  auto link = [&names](const std::string& target, const std::string& name) -> Status {
    const std::string path = names.folder + "/" + name;
    if (::symlink(absolute(target).c_str(), path.c_str()) != 0) return Error{system_error_text(errno)};
    names.links.push_back(path);
    return ok_status();
  };
  if (magick_reads_specially(input)) {
    const std::string name = "input" + plain_extension(input);
    if (auto made = link(input, name); !made) {
      remove_safe_names(names);
      return std::move(made).take_error();
    }
    names.input = names.folder + "/" + name;
  }
  if (magick_reads_specially(output)) {
    // Only the output's folder is linked: ImageMagick writes into the real folder through it,
    // never through a link at the output path.
    if (auto made = link(folder_of(output), "output"); !made) {
      remove_safe_names(names);
      return std::move(made).take_error();
    }
    // The extension stays: it is what tells ImageMagick the format to write.
    const std::string name = ".brisalen-" + random_token() + plain_extension(output);
    names.output = names.folder + "/output/" + name;
    // The same file seen through the real folder, which finish renames or removes.
    names.written = folder_of(output) + "/" + name;
  }
  return names;
}

// Puts the output in place after a success, removes it after a failure, and removes the links.
Status finish(const SafeNames& names, const std::string& output, bool succeeded) {
  Status placed = ok_status();
  if (!names.written.empty()) {
    // rename replaces whatever sits at the output path, a planted link included, instead of
    // writing through it.
    if (succeeded && ::rename(names.written.c_str(), output.c_str()) != 0) placed = Error{system_error_text(errno)};
    // A failed run or a failed rename removes the file, so no temporary name is left beside the
    // output.
    if (!succeeded || !placed.ok()) ::unlink(names.written.c_str());
  }
  remove_safe_names(names);
  return placed;
}

// ImageMagick's message names the safe names; the page should see its own paths.
std::string with_given_paths(std::string text, const SafeNames& names, const std::string& input,
                             const std::string& output) {
  const std::pair<const std::string*, const std::string*> swaps[] = {{&names.output, &output}, {&names.input, &input}};
  for (const auto& [safe, given] : swaps) {
    if (*safe == *given) continue;
    // The search resumes after the inserted text, so a given path that contains its safe name
    // cannot loop.
    for (std::size_t at = text.find(*safe); at != std::string::npos; at = text.find(*safe, at + given->size())) {
      text.replace(at, safe->size(), *given);
    }
  }
  return text;
}

}  // namespace

bool magick_reads_specially(std::string_view path) {
  if (path.empty()) return false;
  switch (path.front()) {
    case '-':
    case '+':
    case '@':
    case '|':
    case '~': return true;
    default: break;
  }
  if (path.find_first_of("%[]*?{}") != std::string_view::npos) return true;
  const std::size_t colon = path.find(':');
  // A colon counts only before the first "/": "png:/x" names a format, "/x/a:b" does not; with no
  // "/" at all, find answers npos and any colon counts.
  return colon != std::string_view::npos && colon < path.find('/');
}

async::Task<Status> run_magick_on_file(std::string input, std::string output, MagickArguments arguments,
                                       BeforeWriting before_writing) {
  if (!magick_reads_specially(input) && !magick_reads_specially(output)) {
    co_return co_await run_magick(arguments(input, output), DamagedInput::Fails);
  }
  // The links and the before_writing call are system calls, so they run on the blocking pool; the
  // captured parameters live in this frame across the co_await.
  auto prepare_job = [&input, &output, &before_writing]() -> Result<SafeNames> {
    auto names = make_safe_names(input, output);
    // before_writing is told only when a file will be written beside the output.
    if (!names || names->written.empty()) return names;
    if (const int refused = before_writing(file_name_of(names->written)); refused != 0) {
      remove_safe_names(*names);
      return Error{system_error_text(refused)};
    }
    return names;
  };
  auto prepared = co_await async::runtime().blocking(prepare_job);
  if (!prepared) co_return Error{fmt::format("Failed to run magick: {}", prepared.error())};
  const SafeNames names = std::move(prepared).value();

  Status ran = co_await run_magick(arguments(names.input, names.output), DamagedInput::Fails);
  auto finish_job = [&names, &output, &ran] { return finish(names, output, ran.ok()); };
  // Clean-up runs whether or not ImageMagick succeeded, before either error is answered.
  Status placed = co_await async::runtime().blocking(finish_job);
  // ImageMagick's error comes first; a failed rename is reported only after a successful run.
  if (!ran) co_return Error{with_given_paths(ran.error(), names, input, output)};
  if (!placed) co_return Error{fmt::format("Failed to run magick: {}", placed.error())};
  co_return ok_status();
}

}  // namespace brisalen::commands
