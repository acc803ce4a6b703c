/*
 * Tests dispatch_command end to end. Each request carries a responder from an AnswerProbe, and the
 * tests check whether a command claimed the name, what kind of answer came back and its exact
 * text. Cases cover unknown names, argument refusals worded like the host's, a bytes payload, and
 * real commands run against a temporary folder.
 */
#include "app/dispatch_command.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/answers.hpp"

namespace brisalen {
namespace {

using host::Answer;
using host::Request;
using testing::AnswerProbe;

// The outcome of one dispatch: whether a command claimed the name, and its answer when one did.
struct Sent {
  bool handled;
  Answer answer;
};

// An unclaimed request returns at once with an empty answer, without waiting on the probe, since
// no command ran to answer it.
Sent send(const std::string& name, host::Arguments args) {
  AnswerProbe probe;
  Request request{name, std::move(args), probe.responder()};
  bool handled = dispatch_command(request);
  if (!handled) return {false, {}};
  return {true, probe.wait()};
}

// Lets a case state its arguments as JSON text.
Sent send_json(const std::string& name, const char* json_text) { return send(name, Json::parse(json_text)); }

TEST(DispatchCommand, LeavesNamesThatMatchNoCommandToTheHost) {
  // Names must match exactly. A changed case, a trailing space, a prefix, an empty name, a longer
  // name and a plugin-style name are all left unhandled.
  for (const char* name : {"List_local_photos", "list_local_photos ", "LIST_LOCAL_PHOTOS", "read_local", "",
                           "rotate_photo_bunny_x", "plugin:dialog|open"}) {
    AnswerProbe probe;
    Request request{name, Json::object(), probe.responder()};
    EXPECT_FALSE(dispatch_command(request)) << name;
    // An unclaimed name must not be answered either, so the host remains free to answer it.
    EXPECT_FALSE(probe.ready()) << name;
  }
}

TEST(DispatchCommand, RefusesArgumentsWithTheHostTexts) {
  struct Case {
    const char* name;
    const char* args;
    const char* refusal;
  };
  // Each case gives the first offending key, the command, then a missing-key, type or value
  // message. For example, 3000000000 lies above the i32 maximum of 2147483647, so it is an
  // "invalid value", while "90" and 90.5 are an "invalid type".
  const Case cases[] = {
      {"list_local_photos", "{}",
       "invalid args `folder` for command `list_local_photos`: command list_local_photos missing required key folder"},
      {"list_local_photos", "[\"/tmp\"]",
       "invalid args `folder` for command `list_local_photos`: command list_local_photos missing required key folder"},
      {"read_local_file", "null",
       "invalid args `path` for command `read_local_file`: command read_local_file missing required key path"},
      {"cleanup_conversions", "{\"folder\": 5}",
       "invalid args `folder` for command `cleanup_conversions`: invalid type: integer `5`, expected a string"},
      {"cleanup_conversions", "{\"folder\": null}",
       "invalid args `folder` for command `cleanup_conversions`: invalid type: null, expected a string"},
      {"read_local_file", "{\"path\": true}",
       "invalid args `path` for command `read_local_file`: invalid type: boolean `true`, expected a string"},
      {"read_local_file", "{\"path\": [\"a\"]}",
       "invalid args `path` for command `read_local_file`: invalid type: sequence, expected a string"},
      {"generate_thumbnail", "{\"outputDir\": \"/tmp\"}",
       "invalid args `inputPath` for command `generate_thumbnail`: command generate_thumbnail missing required key "
       "inputPath"},
      {"convert_to_webp", "{\"inputPath\": \"/x.jpg\", \"outputDir\": {}}",
       "invalid args `outputDir` for command `convert_to_webp`: invalid type: map, expected a string"},
      {"upload_to_bunny",
       "{\"filePath\": \"/x\", \"bunnyPassword\": \"p\", \"bunnyEndpoint\": \"e\", \"folder\": \"f\"}",
       "invalid args `bunnyZone` for command `upload_to_bunny`: command upload_to_bunny missing required key "
       "bunnyZone"},
      {"rotate_photo_bunny",
       "{\"bunnyZone\": \"z\", \"bunnyPassword\": \"p\", \"bunnyEndpoint\": \"\", \"folder\": \"f\", \"filename\": "
       "\"x.webp\", \"degrees\": 90.5}",
       "invalid args `degrees` for command `rotate_photo_bunny`: invalid type: floating point `90.5`, expected i32"},
      {"rotate_photo_bunny",
       "{\"bunnyZone\": \"z\", \"bunnyPassword\": \"p\", \"bunnyEndpoint\": \"\", \"folder\": \"f\", \"filename\": "
       "\"x.webp\", \"degrees\": 3000000000}",
       "invalid args `degrees` for command `rotate_photo_bunny`: invalid value: integer `3000000000`, expected i32"},
      {"rotate_photo_bunny",
       "{\"bunnyZone\": \"z\", \"bunnyPassword\": \"p\", \"bunnyEndpoint\": \"\", \"folder\": \"f\", \"filename\": "
       "\"x.webp\", \"degrees\": \"90\"}",
       "invalid args `degrees` for command `rotate_photo_bunny`: invalid type: string \"90\", expected i32"},
      {"rotate_photo_bunny",
       "{\"bunnyZone\": \"z\", \"bunnyPassword\": \"p\", \"bunnyEndpoint\": \"\", \"folder\": \"f\", \"filename\": "
       "\"x.webp\", \"originalFilename\": 7, \"degrees\": 90}",
       "invalid args `originalFilename` for command `rotate_photo_bunny`: invalid type: integer `7`, expected a "
       "string"},
  };
  // The refusal arrives as a JSON string, so it is parsed and compared as Json rather than as raw
  // text.
  for (const auto& c : cases) {
    auto sent = send_json(c.name, c.args);
    ASSERT_TRUE(sent.handled) << c.name;
    EXPECT_EQ(sent.answer.kind, Answer::Kind::Reject) << c.args;
    EXPECT_EQ(Json::parse(sent.answer.json), Json(c.refusal)) << c.args;
  }
}

TEST(DispatchCommand, RefusesABytesPayloadForTheFirstKey) {
  // A raw bytes payload has no keys, so the first required key, path, is refused with its own
  // bytes-payload message.
  auto sent = send("read_local_file", Bytes{1, 2, 3});
  EXPECT_EQ(Json::parse(sent.answer.json),
            "invalid args `path` for command `read_local_file`: command read_local_file expected a value for key path "
            "but the IPC call used a bytes payload");
}

TEST(DispatchCommand, RunsCommandsWhoseArgumentsRead) {
  // The process id keeps the folder distinct when several test processes run side by side.
  auto folder = std::filesystem::temp_directory_path() / ("dispatch-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Four bytes of content, which the listing reports as size 4.
  std::ofstream(folder / "a.jpg") << "jpeg";

  // Extra keys change nothing; the answer is compact JSON.
  auto listing = send("list_local_photos", Json{{"folder", folder.string()}, {"unused", 1}});
  EXPECT_EQ(listing.answer.kind, Answer::Kind::Json);
  // The expected text fixes key order and compact form, so any change in how the listing is
  // serialised fails here.
  EXPECT_EQ(listing.answer.json, "[{\"name\":\"a.jpg\",\"path\":\"" + (folder / "a.jpg").string() +
                                     "\",\"size\":4,\"is_directory\":false}]");

  auto bytes = send("read_local_file", Json{{"path", (folder / "a.jpg").string()}});
  EXPECT_EQ(bytes.answer.kind, Answer::Kind::Bytes);
  // read_local_file answers with the file's raw bytes, not with JSON.
  EXPECT_EQ(std::string(bytes.answer.bytes.begin(), bytes.answer.bytes.end()), "jpeg");

  auto missing = send("read_local_file", Json{{"path", (folder / "none.jpg").string()}});
  EXPECT_EQ(missing.answer.kind, Answer::Kind::Reject);
  // The refusal carries the operating system's error text and its number, here 2.
  EXPECT_EQ(Json::parse(missing.answer.json), "Failed to read file: No such file or directory (os error 2)");

  auto cleaned = send("cleanup_conversions", Json{{"folder", folder.string()}});
  // The cleanup command answers with JSON null.
  EXPECT_EQ(cleaned.answer.json, "null");
  std::filesystem::remove_all(folder);
}

TEST(DispatchCommand, RotationWithoutOriginalFilenameRunsTheCommand) {
  // An empty endpoint fails inside the command: proof that the arguments were accepted.
  auto sent = send("rotate_photo_bunny", Json{{"bunnyZone", "z"},
                                              {"bunnyPassword", "p"},
                                              {"bunnyEndpoint", ""},
                                              {"folder", "f"},
                                              {"filename", "x.webp"},
                                              {"degrees", -90}});
  EXPECT_EQ(sent.answer.kind, Answer::Kind::Reject);
  // rfind at position 0 checks only that the refusal starts with the download-failure prefix for
  // x.webp; the rest of the text depends on how the request failed.
  EXPECT_EQ(Json::parse(sent.answer.json).get<std::string>().rfind("Fallo de descarga de x.webp: ", 0), 0u)
      << sent.answer.json;
}

}  // namespace
}  // namespace brisalen
