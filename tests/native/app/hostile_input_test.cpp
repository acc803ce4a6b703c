// Hostile input on the bridge, through the dispatcher as the page sends it: NUL bytes in
// paths and addresses, special files, ImageMagick's own syntax in names and folders, links
// planted at outputs, more conversions at once than the machine has cores.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/dispatch_command.hpp"
#include "commands/convert/magick_on_path.hpp"
#include "commands/files/scratch_folder.hpp"
#include "support/answers.hpp"

namespace brisalen {
namespace {

using host::Answer;
using testing::exists_no_follow;
using testing::is_webp_file;
using testing::ScratchFolder;

const std::string kInvalid = "Invalid argument (os error 22)";

Answer send(const std::string& name, Json args, std::chrono::seconds limit = std::chrono::seconds(60)) {
  testing::AnswerProbe probe;
  host::Request request{name, std::move(args), probe.responder()};
  EXPECT_TRUE(dispatch_command(request)) << name;
  return probe.wait(limit);
}

// The rejection text, the JSON answer, or the byte count of a raw answer.
std::string outcome(const Answer& answer) {
  switch (answer.kind) {
    case Answer::Kind::Reject: return "!" + Json::parse(answer.json).get<std::string>();
    case Answer::Kind::Bytes: return std::to_string(answer.bytes.size()) + " bytes";
    default: return answer.json;
  }
}

std::string with_nul(const std::string& text, const std::string& after = "") {
  return text + std::string(1, '\0') + after;
}

std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class HostileInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensure_magick_on_path(); }

  // A photo folder with one real photo, and a victim folder with a photo and a webp folder.
  void SetUp() override {
    photo = folder / "photo.jpg";
    ASSERT_TRUE(testing::make_image(photo, 40, 30));
    folder.write("victim/keep.jpg", "precious");
    folder.write("victim/webp/old.webp", "old");
  }

  ScratchFolder folder;
  std::string photo;
};

// "Any path or address text holding a NUL fails the command with its own failure text,
// before anything is touched."
TEST_F(HostileInput, NulBytesFailEveryCommandBeforeAnythingIsTouched) {
  const std::string victim = folder / "victim";
  const std::string zone_endpoint = "http://127.0.0.1:9";
  struct Case {
    std::string name;
    Json args;
    std::string expected;
  };
  const Case cases[] = {
      {"cleanup_conversions", {{"folder", with_nul(victim)}}, "!Failed to delete the webp folder: " + kInvalid},
      {"list_local_photos", {{"folder", with_nul(victim)}}, "!Not a directory: " + with_nul(victim)},
      {"read_local_file", {{"path", with_nul(victim + "/keep.jpg", ".png")}}, "!Failed to read file: " + kInvalid},
      {"generate_thumbnail",
       {{"inputPath", with_nul(photo, "x")}, {"outputDir", folder.path()}},
       "!Input file not found: " + with_nul(photo, "x")},
      {"generate_thumbnail",
       {{"inputPath", photo}, {"outputDir", with_nul(folder / "out")}},
       "!Failed to create thumbnail directory: " + kInvalid},
      {"convert_to_webp",
       {{"inputPath", with_nul(photo, "x")}, {"outputDir", folder.path()}},
       dump_compact(Json{{"success", false},
                         {"output_path", ""},
                         {"thumb_path", ""},
                         {"error", "Input file not found: " + with_nul(photo, "x")}})},
      {"convert_to_webp",
       {{"inputPath", photo}, {"outputDir", with_nul(folder / "out")}},
       "!Failed to create webp directory: " + kInvalid},
      {"upload_to_bunny",
       {{"filePath", with_nul(photo, ".txt")},
        {"bunnyZone", "z"},
        {"bunnyPassword", "p"},
        {"bunnyEndpoint", zone_endpoint},
        {"folder", "f"},
        {"filename", "x.jpg"}},
       "!Failed to read file: " + kInvalid},
      {"upload_to_bunny",
       {{"filePath", photo},
        {"bunnyZone", "z"},
        {"bunnyPassword", "p"},
        {"bunnyEndpoint", zone_endpoint},
        {"folder", "f"},
        {"filename", with_nul("x.jpg")}},
       "!Failed to upload to Bunny: builder error"},
      {"rotate_photo_bunny",
       {{"bunnyZone", "z"},
        {"bunnyPassword", "p"},
        {"bunnyEndpoint", zone_endpoint},
        {"folder", "f"},
        {"filename", with_nul("x.webp")},
        {"degrees", 90}},
       "!Fallo de descarga de " + with_nul("x.webp") + ": builder error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(send(c.name, c.args)), c.expected) << c.name << " " << dump_compact(c.args);
  }
  EXPECT_EQ(read_text(victim + "/keep.jpg"), "precious");
  EXPECT_EQ(read_text(victim + "/webp/old.webp"), "old");
  EXPECT_FALSE(exists_no_follow(folder / "out"));
  EXPECT_FALSE(exists_no_follow(folder / "webp"));
}

// A FIFO without a writer, a device, a socket or a huge file is refused at once; the
// window's thread never reads it (read_local_file answers from the blocking pool).
TEST_F(HostileInput, ReadLocalFileReadsOnlyRegularFilesUpToOneGiB) {
  const std::string fifo = folder / "pipe.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  folder.link(fifo, "link-to-pipe.jpg");
  const std::string sparse = folder / "huge.jpg";
  {
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, (std::int64_t{1} << 32)), 0);  // 4 GiB, no blocks
    ::close(fd);
  }
  const std::string just_over = folder / "just-over.jpg";
  std::filesystem::resize_file(folder.write("just-over.jpg"), (std::uint64_t{1} << 30) + 1);
  const std::string socket_path = folder / "socket.jpg";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const std::pair<std::string, std::string> cases[] = {
      {fifo, "!Failed to read file: not a regular file (a named pipe)"},
      {folder / "link-to-pipe.jpg", "!Failed to read file: not a regular file (a named pipe)"},
      {"/dev/zero", "!Failed to read file: not a regular file (a character device)"},
      {socket_path, "!Failed to read file: No such device or address (os error 6)"},
      {sparse, "!Failed to read file: larger than 1 GiB (4294967296 bytes)"},
      {just_over, "!Failed to read file: larger than 1 GiB (1073741825 bytes)"},
      {folder.path(), "!Failed to read file: Is a directory (os error 21)"},
      {photo, std::to_string(std::filesystem::file_size(photo)) + " bytes"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(outcome(send("read_local_file", {{"path", path}}, std::chrono::seconds(10))), expected) << path;
  }
  ::close(listening);
}

// Names and folders holding ImageMagick's syntax are converted under exactly their own
// names, and nothing is written anywhere else.
TEST_F(HostileInput, ImageMagickSyntaxInNamesIsReadAsPlainNames) {
  const std::string names[] = {"50%d.jpg", "500.jpg",   "a[1].jpg", "x*.jpg",
                               "q?.jpg",   "{a,b}.jpg", "%[w].jpg", "png:x.jpg"};
  for (const auto& name : names) std::filesystem::copy_file(photo, folder / name);
  for (const auto& name : names) {
    const std::string input = folder / name;
    const std::string stem = name.substr(0, name.rfind('.'));
    const Answer answer = send("convert_to_webp", {{"inputPath", input}, {"outputDir", folder.path()}});
    const std::string copy = folder / ("webp/" + stem + ".webp");
    const std::string thumb = folder / ("webp/.thumbs/" + stem + ".webp");
    EXPECT_EQ(outcome(answer),
              dump_compact(Json{{"success", true}, {"output_path", copy}, {"thumb_path", thumb}, {"error", nullptr}}))
        << name;
    EXPECT_TRUE(is_webp_file(copy)) << copy;
    EXPECT_TRUE(is_webp_file(thumb)) << thumb;
  }
  // Every copy has its own file: "50%d.jpg" no longer writes "500.webp".
  const std::string marker = ".brisalen-conversions";  // the conversions' list of what they wrote
  std::size_t copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "webp")) {
    copies += entry.is_regular_file() && entry.path().filename() != marker;
  }
  EXPECT_EQ(copies, std::size(names));
  // No temporary folder or link is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder / "webp")) {
    if (entry.path().filename() == marker) continue;
    EXPECT_FALSE(entry.path().filename().string().starts_with(".brisalen-")) << entry.path();
  }
}

// Relative paths whose start ImageMagick reads: an option, a format prefix, a file list.
TEST_F(HostileInput, ImageMagickSyntaxInFoldersAndLeadingCharacters) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  std::filesystem::copy_file(photo, folder / "-resize.jpg");
  std::filesystem::copy_file(photo, folder / "@list.jpg");
  struct Case {
    std::string input, output_dir, copy;
  };
  const Case cases[] = {
      {"photo.jpg", "png:/dest", "png:/dest/webp/photo.webp"},
      {"-resize.jpg", "-out", "-out/webp/-resize.webp"},
      {"@list.jpg", "out[0]", "out[0]/webp/@list.webp"},
  };
  for (const auto& c : cases) {
    const Answer answer = send("generate_thumbnail", {{"inputPath", c.input}, {"outputDir", c.output_dir}});
    const std::string thumb = c.output_dir + "/webp/.thumbs/" + c.copy.substr(c.copy.rfind('/') + 1);
    EXPECT_EQ(outcome(answer), dump_compact(Json(thumb))) << c.input;
    EXPECT_TRUE(is_webp_file(thumb)) << thumb;
    EXPECT_EQ(
        outcome(send("convert_to_webp", {{"inputPath", c.input}, {"outputDir", c.output_dir}})),
        dump_compact(Json{{"success", true}, {"output_path", c.copy}, {"thumb_path", thumb}, {"error", nullptr}}));
    EXPECT_TRUE(is_webp_file(c.copy)) << c.copy;
  }
  EXPECT_FALSE(std::filesystem::exists("/dest/webp")) << "written through the format prefix";
  std::filesystem::current_path(previous);
}

// A link planted at the output path is replaced, never written through.
TEST_F(HostileInput, ALinkPlantedAtTheOutputIsReplaced) {
  std::filesystem::copy_file(photo, folder / "50%.jpg");
  const std::string outside = folder.write("outside/.bashrc", "keep me");
  folder.make_folder("webp/.thumbs");
  folder.link(outside, "webp/50%.webp");
  folder.link(outside, "webp/.thumbs/50%.webp");
  EXPECT_EQ(
      Json::parse(
          send("convert_to_webp", {{"inputPath", folder / "50%.jpg"}, {"outputDir", folder.path()}}).json)["success"],
      true);
  EXPECT_EQ(read_text(outside), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "webp/50%.webp"));
  EXPECT_TRUE(is_webp_file(folder / "webp/50%.webp"));
  EXPECT_TRUE(is_webp_file(folder / "webp/.thumbs/50%.webp"));
}

// ImageMagick's complaint about a broken photo names the photo, not the safe names.
TEST_F(HostileInput, ImageMagickErrorsNameTheGivenPaths) {
  const std::string broken = folder.write("broken[1].jpg", "not a jpeg");
  const Answer answer = send("generate_thumbnail", {{"inputPath", broken}, {"outputDir", folder.path()}});
  ASSERT_EQ(answer.kind, Answer::Kind::Reject);
  const std::string text = Json::parse(answer.json).get<std::string>();
  EXPECT_TRUE(text.starts_with("ImageMagick error: ")) << text;
  EXPECT_EQ(text.find("brisalen-magick-"), std::string::npos) << text;
}

// More conversions at once than cores: no more ImageMagick processes than cores at any
// moment, and every call answers.
TEST_F(HostileInput, AtMostOneImageMagickProcessPerCore) {
  ScratchFolder fake;
  const std::string running = fake.make_folder("running");
  const std::string peak = fake / "peak";
  ::chmod(fake.write("magick",
                     "#!/bin/sh\n"
                     "touch '" +
                         running +
                         "/'$$\n"
                         "n=$(ls '" +
                         running + "' | wc -l); echo $n >> '" + peak +
                         "'\n"
                         "sleep 0.2; rm '" +
                         running + "/'$$; exit 3\n")
              .c_str(),
          0755);
  testing::PathOverride path(fake.path() + ":" + std::getenv("PATH"));
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<testing::AnswerProbe> probes(3 * cores);
  for (auto& probe : probes) {
    host::Request request{"generate_thumbnail", Json{{"inputPath", photo}, {"outputDir", folder.path()}},
                          probe.responder()};
    dispatch_command(request);
  }
  for (auto& probe : probes) EXPECT_EQ(probe.wait().kind, Answer::Kind::Reject);
  std::ifstream counts(peak);
  unsigned highest = 0, seen = 0;
  for (unsigned n; counts >> n; ++seen) highest = std::max(highest, n);
  EXPECT_EQ(seen, probes.size());
  EXPECT_LE(highest, cores);
}

}  // namespace
}  // namespace brisalen
