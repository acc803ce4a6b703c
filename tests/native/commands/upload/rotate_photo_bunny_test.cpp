// rotate_photo_bunny against an in-process storage zone and the real ImageMagick: targets,
// absent copies, every failure text, temporary files, and rotations running side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "commands/upload/storage_zone_server.hpp"
#include "commands/upload/stored_photos.hpp"
#include "commands/upload/upload.hpp"
#include "net/curl_environment.hpp"
#include "net/slow_peer.hpp"
#include "support/run_task.hpp"

namespace brisalen::commands {
namespace {

using testing::PhotoLook;
using testing::ScriptedAnswer;
using Names = std::vector<std::string>;

// Zone password shared by the fixture's server and by every call; rotate also checks that no
// failure text contains it.
constexpr const char* kPassword = "rot-pass-91c2";
// Key prefix of the default album: the zone name, then the folder EVT/ALB that rotate passes by
// default, with a trailing slash so file names append directly.
const std::string kAlbum = "/demo-zone/EVT/ALB/";

// Runs an async task on the shared runtime and returns a std::future, so a test can start several
// rotations before waiting on any of them. An exception thrown by the task reaches the test
// through future.get().
template <class T>
std::future<T> start_task(async::Task<T> task) {
  auto done = std::make_shared<std::promise<T>>();
  auto future = done->get_future();
  // The coroutine takes the task and the promise by value, so its frame keeps both alive after
  // start_task returns; the lambda captures nothing that could dangle.
  auto wrapper = [](async::Task<T> inner, std::shared_ptr<std::promise<T>> out) -> async::Task<void> {
    try {
      out->set_value(co_await std::move(inner));
    } catch (...) {
      out->set_exception(std::current_exception());
    }
  };
  async::runtime().spawn(wrapper(std::move(task), done));
  return future;
}

// Each test gets a scratch folder, an in-process zone holding the album, a logging magick wrapper
// first on PATH, and TMPDIR pointed at an empty folder, so any temporary files left behind can be
// listed.
class RotatePhotoBunny : public ::testing::Test {
 public:
  void SetUp() override {
    testing::ensure_magick_on_path();
    // A logging front for `magick`, first on the PATH, to see the arguments it gets.
    const std::string bin = scratch_.make_folder("bin");
    // The script appends its whole argument list as one line to magick.log, then execs the real
    // magick from the shim folder with the same arguments; magick_calls reads those lines back.
    scratch_.write("bin/magick", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + magick_log() + "'\nexec '" +
                                     std::string(BRISALEN_MAGICK_SHIM_DIR) + "/magick' \"$@\"\n");
    // owner_all gives mode 0700; the script has to be executable to run when found through PATH.
    std::filesystem::permissions(bin + "/magick", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // If PATH is unset, the new value is just the bin folder followed by a colon.
    path_ = std::make_unique<testing::PathOverride>(bin + ":" + (path ? path : ""));
    temp_ = scratch_.make_folder("tmp");
    const char* tmpdir = std::getenv("TMPDIR");
    // The earlier TMPDIR is saved, if there was one, so TearDown can put it back rather than leave
    // this test's folder in the environment of later tests.
    if (tmpdir != nullptr) saved_tmpdir_ = tmpdir;
    ::setenv("TMPDIR", temp_.c_str(), 1);
  }

  void TearDown() override {
    if (saved_tmpdir_) {
      ::setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    path_.reset();
  }

  std::string magick_log() const { return scratch_ / "magick.log"; }
  // One entry per magick run, in call order, because the wrapper appends one line each time it
  // runs.
  std::vector<std::string> magick_calls() const {
    std::vector<std::string> calls;
    std::istringstream in(testing::read_file(magick_log()));
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    return calls;
  }
  // Lists what rotation left in the private TMPDIR; tests expect it to be empty after both
  // successes and failures.
  std::vector<std::string> temp_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp_)) names.push_back(entry.path().filename());
    return names;
  }

  // x.webp and its thumbnail as the wizard stores them: red left, blue right.
  void store_webp_pair(const std::string& name = "x.webp") {
    zone_.store(kAlbum + name, testing::two_colour_photo(scratch_, "copy.webp", 20, "red", "blue"));
    zone_.store(kAlbum + ".thumbs/" + name, testing::two_colour_photo(scratch_, "thumb.webp", 16, "red", "blue"));
  }

  // A missing object is looked at as if it were an empty string.
  PhotoLook look(const std::string& key) { return testing::look_of(scratch_, zone_.object(key).value_or("")); }

  // Calls rotate_photo_bunny against the fixture's zone by default and waits for the result; the
  // password and endpoint can be overridden to cause failures, and every failure text is checked
  // for the password.
  Result<Names> rotate(const std::string& filename, std::optional<std::string> original, std::int32_t degrees,
                       std::string folder = "EVT/ALB", std::string password = kPassword,
                       std::optional<std::string> endpoint = std::nullopt) {
    StorageZoneAccess access{"demo-zone", std::move(password), endpoint.value_or(zone_.endpoint())};
    auto result = testing::run_task(rotate_photo_bunny(access, folder, filename, std::move(original), degrees));
    if (!result.ok()) {
      EXPECT_EQ(result.error().find(kPassword), std::string::npos) << result.error();
    }
    return result;
  }

  // Method plus target as sent, still percent-encoded, so tests can check both the order of
  // requests and their wire encoding.
  std::vector<std::string> request_lines() {
    std::vector<std::string> lines;
    for (const auto& r : zone_.requests()) lines.push_back(r.method + " " + r.target);
    return lines;
  }

  testing::ScratchFolder scratch_;
  testing::StorageZoneServer zone_{"demo-zone", kPassword};
  std::string temp_;
  std::optional<std::string> saved_tmpdir_;
  std::unique_ptr<testing::PathOverride> path_;
};

// The source measures 40x20, as the 0-degree case shows, and becomes 20x40 after a quarter turn;
// the 32x16 thumbnail becomes 16x32.
const PhotoLook kTurnedRight{"20x40", "red", "blue"};
const PhotoLook kThumbTurnedRight{"16x32", "red", "blue"};

// Leaving original out and naming the copy itself as original must give the same two targets: the
// webp copy first, then its thumbnail.
TEST_F(RotatePhotoBunny, TwoTargetsWithoutASourceOfItsOwn) {
  for (std::optional<std::string> original : {std::optional<std::string>(), std::optional<std::string>("x.webp")}) {
    // The pair is stored again on each pass, so the second rotation starts from unturned pixels.
    store_webp_pair();
    auto answer = rotate("x.webp", original, 90);
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value(), (Names{"x.webp", ".thumbs/x.webp"}));
    EXPECT_EQ(look(kAlbum + "x.webp"), kTurnedRight);
    EXPECT_EQ(look(kAlbum + ".thumbs/x.webp"), kThumbTurnedRight);
  }
  // Only the first pass's four requests are checked here: each target is downloaded and stored
  // back before the next one is fetched.
  EXPECT_EQ(request_lines()[0], "GET " + kAlbum + "x.webp");
  EXPECT_EQ(request_lines()[1], "PUT " + kAlbum + "x.webp");
  EXPECT_EQ(request_lines()[2], "GET " + kAlbum + ".thumbs/x.webp");
  EXPECT_EQ(request_lines()[3], "PUT " + kAlbum + ".thumbs/x.webp");
  EXPECT_TRUE(temp_files().empty());
}

// Three magick runs, with quality 85 for the copy, 78 for the thumbnail and 90 for the source,
// matching the table in RotationTargets.
TEST_F(RotatePhotoBunny, ThreeTargetsWithTheirQualitiesAndSevenArguments) {
  store_webp_pair();
  zone_.store(kAlbum + "IMG_1.JPG", testing::two_colour_photo(scratch_, "src.jpg", 20, "red", "blue"));
  auto answer = rotate("x.webp", "IMG_1.JPG", 90);
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value(), (Names{"x.webp", ".thumbs/x.webp", "IMG_1.JPG"}));

  const std::string source = zone_.object(kAlbum + "IMG_1.JPG").value_or("");
  EXPECT_EQ(source.substr(0, 2), "\xFF\xD8");  // still a JPEG: the converted copy kept the extension
  EXPECT_EQ(look(kAlbum + "IMG_1.JPG"), kTurnedRight);
  std::ofstream(scratch_ / "quality.jpg", std::ios::binary) << source;
  // %Q prints the JPEG quality estimate; 90 shows that the source's quality reached the encoder.
  EXPECT_EQ(testing::run_shim("'" + (scratch_ / "quality.jpg") + "' -format %Q info:"), "90");

  const auto calls = magick_calls();
  ASSERT_EQ(calls.size(), 3u);
  // The seven arguments, with temporary names of this call's own: pid, a token and the
  // extension, never the stored name.
  const std::string tmp = temp_ + "/brisalen-rot-" + std::to_string(::getpid()) + "-";
  // The temp prefix is regex-escaped so that characters such as dots in the temp path match
  // literally, and it is followed by a token of 16 hex digits.
  const std::string prefix = std::regex_replace(tmp, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "[0-9a-f]{16}";
  // Builds the whole expected command line from that prefix, with the input ending -in.ext and the
  // output ending -out.ext.
  auto call = [&prefix](const std::string& quality, const std::string& ext) {
    return std::regex("convert " + prefix + "-in\\." + ext + " -auto-orient -rotate 90 -quality " + quality + " " +
                      prefix + "-out\\." + ext);
  };
  EXPECT_TRUE(std::regex_match(calls[0], call("85", "webp"))) << calls[0];
  EXPECT_TRUE(std::regex_match(calls[1], call("78", "webp"))) << calls[1];
  // The source keeps its own extension, upper case as it was stored.
  EXPECT_TRUE(std::regex_match(calls[2], call("90", "JPG"))) << calls[2];
  EXPECT_TRUE(temp_files().empty());
}

// A source name without an extension is converted through .webp temp files, so the bytes stored
// back are WebP rather than the JPEG that was stored.
TEST_F(RotatePhotoBunny, SourceWithoutExtensionGoesThroughWebp) {
  zone_.store(kAlbum + "IMG_2", testing::two_colour_photo(scratch_, "src.jpg", 20, "red", "blue"));
  auto answer = rotate("x.webp", "IMG_2", 90);  // the copy and its thumbnail are absent
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value(), (Names{"IMG_2"}));
  const std::string stored = zone_.object(kAlbum + "IMG_2").value_or("");
  // RIFF at bytes 0 to 3 and WEBP at bytes 8 to 11 are the WebP container signature.
  EXPECT_EQ(stored.substr(0, 4), "RIFF");
  EXPECT_EQ(stored.substr(8, 4), "WEBP");
  EXPECT_EQ(look(kAlbum + "IMG_2"), kTurnedRight);
}

// The degree value goes to magick unchanged: -90 turns the other way and swaps the colour order,
// while 0 keeps the 40x20 size but still runs the whole cycle.
TEST_F(RotatePhotoBunny, DegreesArePassedAsTheyAre) {
  store_webp_pair();
  auto left = rotate("x.webp", std::nullopt, -90);
  ASSERT_TRUE(left.ok()) << left.error();
  EXPECT_EQ(look(kAlbum + "x.webp"), (PhotoLook{"20x40", "blue", "red"}));
  EXPECT_NE(magick_calls().at(0).find(" -rotate -90 "), std::string::npos);

  store_webp_pair();
  auto none = rotate("x.webp", std::nullopt, 0);
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_EQ(none.value(), (Names{"x.webp", ".thumbs/x.webp"}));
  EXPECT_EQ(look(kAlbum + "x.webp"), (PhotoLook{"40x20", "red", "blue"}));
  // The 8 requests are 4 from the -90 call plus 4 from the 0 call.
  EXPECT_EQ(zone_.requests().size(), 8u);  // 0 degrees still downloads and stores back every copy
}

// A 404 on the copy drops it from the answer and stores nothing under its key, while the thumbnail
// and the source are still turned.
TEST_F(RotatePhotoBunny, AbsentWebpCopyIsLeftOutOfTheAnswer) {
  zone_.store(kAlbum + ".thumbs/x.webp", testing::two_colour_photo(scratch_, "thumb.webp", 16, "red", "blue"));
  zone_.store(kAlbum + "x.jpg", testing::two_colour_photo(scratch_, "src.jpg", 20, "red", "blue"));
  auto answer = rotate("x.webp", "x.jpg", 90);
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value(), (Names{".thumbs/x.webp", "x.jpg"}));
  EXPECT_FALSE(zone_.object(kAlbum + "x.webp").has_value());
}

// The call fails only when all three downloads miss; each key is tried once, in target order, and
// magick never runs.
TEST_F(RotatePhotoBunny, EveryTargetAbsent) {
  auto answer = rotate("x.webp", "x.jpg", 90);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "No se encontró ningún fichero de x.webp en Bunny");
  EXPECT_EQ(request_lines(), (std::vector<std::string>{"GET " + kAlbum + "x.webp", "GET " + kAlbum + ".thumbs/x.webp",
                                                       "GET " + kAlbum + "x.jpg"}));
  EXPECT_TRUE(magick_calls().empty());
  EXPECT_TRUE(temp_files().empty());
}

// Nothing is rolled back: the copy already stored stays turned, and the source, which comes after
// the refused thumbnail, is never fetched.
TEST_F(RotatePhotoBunny, RefusedThumbnailAfterTheCopyWasStoredBack) {
  store_webp_pair();
  const std::string source = testing::two_colour_photo(scratch_, "src.jpg", 20, "red", "blue");
  zone_.store(kAlbum + "x.jpg", source);
  zone_.script("GET", kAlbum + ".thumbs/x.webp", ScriptedAnswer{403, "no", "text/plain"});
  auto answer = rotate("x.webp", "x.jpg", 90);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "Descarga rechazada de .thumbs/x.webp (403 Forbidden)");
  EXPECT_EQ(look(kAlbum + "x.webp"), kTurnedRight);
  EXPECT_EQ(zone_.object(kAlbum + "x.jpg"), source);
  EXPECT_EQ(request_lines().size(), 3u);  // GET, PUT of the copy; GET of the thumbnail; nothing of the source
}

TEST_F(RotatePhotoBunny, TransferFailuresNameTheCopy) {
  // The endpoint of a server that is destroyed at the end of the block, so nothing is listening
  // there afterwards.
  std::string gone;
  {
    testing::StorageZoneServer closed("demo-zone", kPassword);
    gone = closed.endpoint();
  }
  const struct {
    const char* label;
    std::function<void(RotatePhotoBunny&)> arrange;
    std::string password;
    std::optional<std::string> endpoint;
    std::string text;
  } cases[] = {
      {"nothing listening", [](RotatePhotoBunny&) {}, kPassword, gone,
       "Fallo de descarga de x.webp: error sending request for url (" + gone + kAlbum + "x.webp)"},
      {"line break in the key", [](RotatePhotoBunny&) {}, std::string(kPassword) + "\r\n", std::nullopt,
       "Fallo de descarga de x.webp: builder error for url (" + zone_.endpoint() + kAlbum + "x.webp)"},
      {"download body breaks off",
       [](RotatePhotoBunny& t) {
         // The server announces more body than it sends and then closes, so the failure comes
         // while the body is being read, not while the request is sent.
         t.zone_.script("GET", kAlbum + "x.webp", ScriptedAnswer{200, "RIFF", "image/webp", true});
       },
       kPassword, std::nullopt,
       "Cuerpo ilegible de x.webp: error decoding response body for url (" + zone_.endpoint() + kAlbum + "x.webp)"},
      {"upload refused",
       [](RotatePhotoBunny& t) {
         t.zone_.script("PUT", kAlbum + "x.webp", ScriptedAnswer{507, "full", "text/plain"});
       },
       kPassword, std::nullopt, "Subida rechazada de x.webp (507 Insufficient Storage)"},
      {"download refused with a body",
       [](RotatePhotoBunny& t) {
         t.zone_.script("GET", kAlbum + "x.webp", ScriptedAnswer{500, "oops", "text/plain"});
       },
       kPassword, std::nullopt, "Descarga rechazada de x.webp (500 Internal Server Error)"},
  };
  for (const auto& c : cases) {
    // Scripts from the previous case are dropped and the pair is stored again, so every case
    // starts from the same zone.
    zone_.clear_scripts();
    store_webp_pair();
    c.arrange(*this);
    auto answer = rotate("x.webp", std::nullopt, 90, "EVT/ALB", c.password, c.endpoint);
    ASSERT_FALSE(answer.ok()) << c.label;
    EXPECT_EQ(answer.error(), c.text) << c.label;
    EXPECT_TRUE(temp_files().empty()) << c.label;
  }
}

// Thumbnail bytes that are not an image make the second magick run fail after the copy has already
// been turned and stored.
TEST_F(RotatePhotoBunny, ImageMagickFailingDeletesBothTemporaryFiles) {
  store_webp_pair();
  zone_.store(kAlbum + ".thumbs/x.webp", "this is not an image");
  auto answer = rotate("x.webp", std::nullopt, 90);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().rfind("ImageMagick error: ", 0), 0u) << answer.error();
  EXPECT_EQ(look(kAlbum + "x.webp"), kTurnedRight);  // the copy stored before stays turned
  EXPECT_TRUE(temp_files().empty());
}

// The converted copy is reserved empty before ImageMagick runs; a multi-frame image makes it
// write numbered files instead, and the empty reservation must not replace the stored copy.
TEST_F(RotatePhotoBunny, UnreadableResultNamesTheStem) {
  const std::string frames_path = scratch_ / "frames.gif";
  // magick builds a two-frame 6x4 GIF, red then blue, which is then stored under a .jpg key.
  testing::run_shim("-size 6x4 xc:red xc:blue '" + frames_path + "'");
  const std::string frames = testing::read_file(frames_path);
  ASSERT_FALSE(frames.empty());
  auto expect_unreadable = [&](const std::string& present) {
    zone_.store(kAlbum + present, frames);
    auto answer = rotate("x.jpg", std::nullopt, 90);
    ASSERT_FALSE(answer.ok()) << present;
    // The message names the stem x rather than the key, for both the copy and the thumbnail.
    EXPECT_EQ(answer.error(), "No se pudo leer el resultado de x: No data available (os error 61)") << present;
    EXPECT_EQ(zone_.object(kAlbum + present), frames) << present;
    EXPECT_EQ(zone_.requests().back().method, "GET") << present;  // nothing stored back
    // Numbered frame files may remain, but neither the input file nor the reserved output file.
    for (const auto& name : temp_files()) {
      EXPECT_EQ(name.find("-in."), std::string::npos) << name;
      EXPECT_EQ(name.find("-out.jpg"), std::string::npos) << name;
    }
  };
  expect_unreadable("x.jpg");
  // A scripted 404 hides the copy, so the thumbnail becomes the first target that is downloaded
  // and converted.
  zone_.script("GET", kAlbum + "x.jpg", ScriptedAnswer{404, "", "text/plain"});
  expect_unreadable(".thumbs/x.jpg");
}

TEST_F(RotatePhotoBunny, UnwritableTemporaryFolder) {
  store_webp_pair();
  ::setenv("TMPDIR", (scratch_ / "missing").c_str(), 1);
  auto answer = rotate("x.webp", std::nullopt, 90);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "No se pudo escribir el temporal: No such file or directory (os error 2)");
  EXPECT_EQ(request_lines(), (std::vector<std::string>{"GET " + kAlbum + "x.webp"}));
}

// With 1s given in the access, a peer that stays silent and a peer that goes silent after the head
// must each end the rotation with the matching download text instead of hanging.
TEST_F(RotatePhotoBunny, AStalledZoneEndsTheRotation) {
  using namespace std::chrono_literals;
  using testing::SlowPeer;
  const struct {
    SlowPeer::Kind kind;
    std::string text;
  } cases[] = {
      {SlowPeer::Kind::Silent, "Fallo de descarga de x.webp: error sending request for url ("},
      {SlowPeer::Kind::HeadThenSilence, "Cuerpo ilegible de x.webp: error decoding response body for url ("},
  };
  for (const auto& c : cases) {
    auto peer = std::make_unique<SlowPeer>(c.kind);
    StorageZoneAccess access{"demo-zone", kPassword, peer->base(), 1s};
    auto answer = testing::finish_within(15s, peer, [&] {
      return testing::run_task(rotate_photo_bunny(access, "EVT/ALB", "x.webp", std::nullopt, 90));
    });
    ASSERT_FALSE(answer.ok());
    // The text ends with the copy's full URL at the peer's endpoint.
    EXPECT_EQ(answer.error(), c.text + access.endpoint + kAlbum + "x.webp)");
    EXPECT_TRUE(temp_files().empty());
  }
}

// Every distinct stored name is its own object ("x%231.webp" is not "x#1.webp"), and names that
// ImageMagick would read as a pattern ("?", "*", "[...]") turn like any other: the stored name
// is never part of a local path.
TEST_F(RotatePhotoBunny, ReservedCharactersInNamesAddressAndTurnTheirOwnObjects) {
  // A plain object named x shows that no name with reserved characters gets cut at # or ? down to
  // x.
  zone_.store(kAlbum + "x", "untouched");
  const struct {
    std::string name, wire;
  } cases[] = {
      {"x#1.webp", "x%231.webp"}, {"x%231.webp", "x%25231.webp"}, {"x\\1.webp", "x%5C1.webp"},
      {"x?1.webp", "x%3F1.webp"}, {"x[1].webp", "x[1].webp"},     {"x*.webp", "x*.webp"},
  };
  // All pairs are stored before any rotation, so a name that reached a neighbour's object would
  // turn that object twice and leave its own unturned.
  for (const auto& c : cases) store_webp_pair(c.name);
  std::vector<std::string> expected_lines;
  for (const auto& c : cases) {
    auto answer = rotate(c.name, std::nullopt, 90);
    ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
    EXPECT_EQ(answer.value(), (Names{c.name, ".thumbs/" + c.name}));
    expected_lines.insert(expected_lines.end(),
                          {"GET " + kAlbum + c.wire, "PUT " + kAlbum + c.wire, "GET " + kAlbum + ".thumbs/" + c.wire,
                           "PUT " + kAlbum + ".thumbs/" + c.wire});
  }
  // Each turned exactly once: a name that reached another object would leave its own as it was.
  for (const auto& c : cases) {
    EXPECT_EQ(look(kAlbum + c.name), kTurnedRight) << c.name;
    EXPECT_EQ(look(kAlbum + ".thumbs/" + c.name), kThumbTurnedRight) << c.name;
  }
  EXPECT_EQ(zone_.object(kAlbum + "x"), "untouched");
  EXPECT_EQ(request_lines(), expected_lines);
  EXPECT_TRUE(temp_files().empty());
}

// Two photos of one name in two albums, turned at once: each must come back with its own
// pixels, so the two calls may never share a temporary file.
TEST_F(RotatePhotoBunny, TwoRotationsAtOnceKeepTheirOwnPixels) {
  // The same file name in A1 and A2 with different colours; if the two calls shared temp names,
  // their pixels would get mixed up.
  zone_.store("/demo-zone/EVT/A1/x.webp", testing::two_colour_photo(scratch_, "a.webp", 20, "red", "blue"));
  zone_.store("/demo-zone/EVT/A2/x.webp", testing::two_colour_photo(scratch_, "b.webp", 20, "lime", "yellow"));
  zone_.store("/demo-zone/EVT/A1/.thumbs/x.webp", testing::two_colour_photo(scratch_, "at.webp", 16, "red", "blue"));
  zone_.store("/demo-zone/EVT/A2/.thumbs/x.webp", testing::two_colour_photo(scratch_, "bt.webp", 16, "lime", "yellow"));
  zone_.hold_gets_until(2);  // both have downloaded before either converts
  StorageZoneAccess access{"demo-zone", kPassword, zone_.endpoint()};
  // Both tasks are started before either result is awaited, so the two rotations run at the same
  // time.
  auto first = start_task(rotate_photo_bunny(access, "EVT/A1", "x.webp", std::nullopt, 90));
  auto second = start_task(rotate_photo_bunny(access, "EVT/A2", "x.webp", std::nullopt, 90));
  auto one = first.get();
  auto two = second.get();
  ASSERT_TRUE(one.ok()) << one.error();
  ASSERT_TRUE(two.ok()) << two.error();
  EXPECT_EQ(look("/demo-zone/EVT/A1/x.webp"), (PhotoLook{"20x40", "red", "blue"}));
  EXPECT_EQ(look("/demo-zone/EVT/A2/x.webp"), (PhotoLook{"20x40", "lime", "yellow"}));
  EXPECT_EQ(look("/demo-zone/EVT/A1/.thumbs/x.webp"), (PhotoLook{"16x32", "red", "blue"}));
  EXPECT_EQ(look("/demo-zone/EVT/A2/.thumbs/x.webp"), (PhotoLook{"16x32", "lime", "yellow"}));
  EXPECT_TRUE(temp_files().empty());
}

}  // namespace
}  // namespace brisalen::commands
