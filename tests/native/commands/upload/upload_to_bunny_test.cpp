// upload_to_bunny against an in-process storage zone: statuses, refusal texts, the names on
// the wire and in the public address, and bad input that must send nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "commands/files/scratch_folder.hpp"
#include "commands/upload/storage_zone_server.hpp"
#include "commands/upload/upload.hpp"
#include "net/curl_environment.hpp"
#include "net/slow_peer.hpp"
#include "support/run_task.hpp"

namespace brisalen::commands {
namespace {

using testing::ScriptedAnswer;

// A distinctive value, so the fixture can search every error text for it.
constexpr const char* kPassword = "zone-pass-7f3a";
const std::string kCdn = BRISALEN_STORAGE_CDN_DOMAIN;

// Each test gets a fresh scratch folder and a fresh in-process zone named demo-zone that accepts
// kPassword.
class UploadToBunny : public ::testing::Test {
 protected:
  // Drives upload_to_bunny to completion against the zone. value_or replaces only nullopt, so an
  // explicit empty endpoint reaches the code under test as empty instead of the zone's address.
  Result<std::string> upload(const std::string& file, const std::string& folder, const std::string& filename,
                             std::string password = kPassword, std::optional<std::string> endpoint = std::nullopt) {
    StorageZoneAccess access{zone_.zone(), std::move(password), endpoint.value_or(zone_.endpoint())};
    auto result = testing::run_task(upload_to_bunny(file, access, folder, filename));
    if (!result.ok()) {
      // Every failure that passes through here is also checked for the password leaking into the
      // error text.
      EXPECT_EQ(result.error().find(kPassword), std::string::npos) << "password in: " << result.error();
    }
    return result;
  }

  testing::ScratchFolder files_;
  testing::StorageZoneServer zone_{"demo-zone", kPassword};
};

TEST_F(UploadToBunny, AnySuccessStatusAnswersThePublicAddress) {
  const auto photo = files_.write("x.webp", "RIFF....WEBP");
  // Every status from 200 to 299 counts as success. The scripted body is ignored and the public
  // address is returned.
  for (int status : {200, 201, 204, 299}) {
    zone_.script("PUT", "/demo-zone/EVT/ALB/x.webp", ScriptedAnswer{status, "ignored body", "text/plain"});
    auto answer = upload(photo, "EVT/ALB", "x.webp");
    ASSERT_TRUE(answer.ok()) << status << ": " << answer.error();
    EXPECT_EQ(answer.value(), "https://demo-zone." + kCdn + "/EVT/ALB/x.webp") << status;
  }
}

TEST_F(UploadToBunny, UploadsOneAfterAnotherShareOneConnection) {
  // Each upload has a client of its own; a new connection for each would cost a round trip a file on a slow link.
  const auto photo = files_.write("x.webp", "RIFF....WEBP");
  ASSERT_TRUE(upload(photo, "EVT/ALB", "x.webp").ok());
  ASSERT_TRUE(upload(photo, "EVT/ALB", "y.webp").ok());
  const auto seen = zone_.requests();
  ASSERT_EQ(seen.size(), 2u);
  // The same client port on both requests shows that the second upload reused the first one's
  // connection.
  EXPECT_EQ(seen[0].client_port, seen[1].client_port);
}

TEST_F(UploadToBunny, StoresTheBytesWithTheKeyAndNoContentType) {
  std::string content(1300000, '\0');  // read from the file in several pieces as it is sent
  // Multiplying the index by 7 makes the bytes vary along the file, so a piece sent twice, skipped
  // or out of order changes the stored content.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  auto answer = upload(files_.write("IMG_1.JPG", content), "EVT/ALB", "IMG_1.JPG");
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(zone_.object("/demo-zone/EVT/ALB/IMG_1.JPG"), content);
  const auto requests = zone_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PUT");
  // The PUT carries no Content-Type header at all.
  EXPECT_FALSE(requests[0].has_content_type);
}

TEST_F(UploadToBunny, RefusalsQuoteStatusTextAndDecodedBody) {
  const auto photo = files_.write("x.webp", "data");
  const std::string long_body(200000, 'e');
  const struct {
    ScriptedAnswer answer;
    std::string text;
  } cases[] = {
      {{500, "caf\xE9", "text/plain; charset=iso-8859-1"},
       "Bunny upload failed (500 Internal Server Error): caf\xC3\xA9"},
      {{403, std::string("\xFF\xFEo\0k\0", 6), "text/plain; charset=iso-8859-1"},
       "Bunny upload failed (403 Forbidden): ok"},
      {{400, "bad \xFF byte", "text/plain"}, "Bunny upload failed (400 Bad Request): bad \xEF\xBF\xBD byte"},
      {{418, "", "text/plain"}, "Bunny upload failed (418 I'm a teapot): "},
      {{599, "x", "text/plain"}, "Bunny upload failed (599 <unknown status code>): x"},
      {{302, "moved", "text/plain"}, "Bunny upload failed (302 Found): moved"},
      {{413, long_body, "text/plain"}, "Bunny upload failed (413 Payload Too Large): " + long_body},
      {{500, "partial", "text/plain", true}, "Bunny upload failed (500 Internal Server Error): "},
  };
  // Each case re-scripts the same path. The error text is "Bunny upload failed (<code> <reason>):
  // <body>". An unlisted code such as 599 gets "<unknown status code>", a 302 is treated as a
  // refusal rather than followed, and the 200000-byte body is quoted whole.
  for (const auto& c : cases) {
    zone_.script("PUT", "/demo-zone/F/x.webp", c.answer);
    auto answer = upload(photo, "F", "x.webp");
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), c.text);
  }
}

// No script is set, so the zone itself refuses the wrong key with 401 and its JSON body.
// object_count shows nothing was stored.
TEST_F(UploadToBunny, WrongKeyGivesTheServicesJsonText) {
  auto answer = upload(files_.write("x.webp", "data"), "F", "x.webp", "wrong");
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), R"(Bunny upload failed (401 Unauthorized): {"HttpCode":401,"Message":"Unauthorized"})");
  EXPECT_EQ(zone_.object_count(), 0u);
}

// For each case: target is the percent-encoded request path on the wire, key is the decoded name
// the zone stores under, and public_path is appended unencoded to the returned address. For
// example, "100%25.jpg" is sent as "100%2525.jpg" and stored as "100%25.jpg".
TEST_F(UploadToBunny, NamesOnTheWireAndInThePublicAddress) {
  const auto photo = files_.write("p", "data");
  const struct {
    std::string folder, filename, target, key, public_path;
  } cases[] = {
      {"EVT/ALB", "IMG 01.webp", "/demo-zone/EVT/ALB/IMG%2001.webp", "/demo-zone/EVT/ALB/IMG 01.webp",
       "EVT/ALB/IMG 01.webp"},
      {"EVT//ALB", "x.webp", "/demo-zone/EVT//ALB/x.webp", "/demo-zone/EVT//ALB/x.webp", "EVT//ALB/x.webp"},
      {"EVT/ALB/.thumbs", "x.webp", "/demo-zone/EVT/ALB/.thumbs/x.webp", "/demo-zone/EVT/ALB/.thumbs/x.webp",
       "EVT/ALB/.thumbs/x.webp"},
      {"EVT/ALB", "Niño €.jpg", "/demo-zone/EVT/ALB/Ni%C3%B1o%20%E2%82%AC.jpg", "/demo-zone/EVT/ALB/Niño €.jpg",
       "EVT/ALB/Niño €.jpg"},
      {"EVT/ALB", "100%25.jpg", "/demo-zone/EVT/ALB/100%2525.jpg", "/demo-zone/EVT/ALB/100%25.jpg",
       "EVT/ALB/100%25.jpg"},
  };
  for (const auto& c : cases) {
    auto answer = upload(photo, c.folder, c.filename);
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value(), "https://demo-zone." + kCdn + "/" + c.public_path);
    // Requests accumulate across cases, so the last one belongs to the current case.
    EXPECT_EQ(zone_.requests().back().target, c.target);
    EXPECT_EQ(zone_.object(c.key), "data") << c.key;
  }
}

TEST_F(UploadToBunny, EmptyFileIsStoredWithLengthZero) {
  // write with only a name creates an empty file. It is still sent, with Content-Length "0".
  auto answer = upload(files_.write("empty.webp"), "F", "empty.webp");
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(zone_.object("/demo-zone/F/empty.webp"), "");
  EXPECT_EQ(zone_.requests().at(0).content_length, "0");
}

// "%", "#", "?" and "\" would address another object (an escape, a fragment, a query, a
// separator): each photo must land under its own name, never over another one. "a%231.jpg"
// and "a#1.jpg" are two photos.
TEST_F(UploadToBunny, ReservedCharactersInNamesKeepTheirOwnObjects) {
  // folder and filename are what the caller passes, target is the expected wire path, and key is
  // the name the object must end up under.
  const struct {
    std::string folder, filename, target, key;
  } cases[] = {
      {"F", "a", "/demo-zone/F/a", "/demo-zone/F/a"},
      {"F", "a#1.jpg", "/demo-zone/F/a%231.jpg", "/demo-zone/F/a#1.jpg"},
      {"F", "a%231.jpg", "/demo-zone/F/a%25231.jpg", "/demo-zone/F/a%231.jpg"},
      {"F", "a?1.jpg", "/demo-zone/F/a%3F1.jpg", "/demo-zone/F/a?1.jpg"},
      {"F", "a%3F1.jpg", "/demo-zone/F/a%253F1.jpg", "/demo-zone/F/a%3F1.jpg"},
      {"F", "a\\1.jpg", "/demo-zone/F/a%5C1.jpg", "/demo-zone/F/a\\1.jpg"},
      {"F", "a%1.jpg", "/demo-zone/F/a%251.jpg", "/demo-zone/F/a%1.jpg"},
      {"F#/A?B\\C", "a", "/demo-zone/F%23/A%3FB%5CC/a", "/demo-zone/F#/A?B\\C/a"},
      {"F%23/A", "a", "/demo-zone/F%2523/A/a", "/demo-zone/F%23/A/a"},
  };
  for (const auto& c : cases) {
    // The source file is rewritten with the case's own key as content. That lets the final loop
    // tell which upload landed under which name.
    auto answer = upload(files_.write("src", c.key), c.folder, c.filename);
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The public address joins folder and filename as given, with no encoding.
    EXPECT_EQ(answer.value(), "https://demo-zone." + kCdn + "/" + c.folder + "/" + c.filename);
    EXPECT_EQ(zone_.requests().back().target, c.target);
  }
  for (const auto& c : cases) EXPECT_EQ(zone_.object(c.key), c.key);
  // One object per case shows that no two names collided and overwrote each other.
  EXPECT_EQ(zone_.object_count(), std::size(cases));
}

TEST_F(UploadToBunny, BadInputFailsBeforeAnythingIsSent) {
  const auto photo = files_.write("x.webp", "data");
  const std::string endpoint = zone_.endpoint();
  const struct {
    const char* label;
    std::string file;
    std::string password;
    std::string endpoint;
    std::string text;
  } cases[] = {
      {"missing file", files_ / "nope.webp", kPassword, endpoint,
       "Failed to read file: No such file or directory (os error 2)"},
      {"missing file and no endpoint", files_ / "nope.webp", kPassword, "",
       "Failed to read file: No such file or directory (os error 2)"},
      {"a folder", files_.path(), kPassword, endpoint, "Failed to read file: Is a directory (os error 21)"},
      {"no endpoint", photo, kPassword, "", "Failed to upload to Bunny: builder error"},
      {"line break in the key", photo, std::string(kPassword) + "\n", endpoint,
       "Failed to upload to Bunny: builder error for url (" + endpoint + "/demo-zone/F/x.webp)"},
      {"control character in the key", photo, std::string(kPassword) + "\x01", endpoint,
       "Failed to upload to Bunny: builder error for url (" + endpoint + "/demo-zone/F/x.webp)"},
  };
  // The file is checked before the endpoint. A missing file with an empty endpoint still reports
  // the read error, and the read errors carry the OS text and code (2 and 21).
  for (const auto& c : cases) {
    auto answer = upload(c.file, "F", "x.webp", c.password, c.endpoint);
    ASSERT_FALSE(answer.ok()) << c.label;
    EXPECT_EQ(answer.error(), c.text) << c.label;
  }
  // None of the six cases reached the zone.
  EXPECT_TRUE(zone_.requests().empty());
}

// A tab is a valid header character, unlike the line break and control character refused above.
// The request goes out and the zone answers 401.
TEST_F(UploadToBunny, TabInTheKeyIsAValidHeaderValue) {
  auto answer = upload(files_.write("x.webp", "data"), "F", "x.webp", "a\tb");
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), R"(Bunny upload failed (401 Unauthorized): {"HttpCode":401,"Message":"Unauthorized"})");
}

TEST_F(UploadToBunny, UnreachableServiceIsAnErrorSendingTheRequest) {
  std::string endpoint;
  {
    // The server is destroyed at the end of this block, so its endpoint no longer answers. The
    // error then shows the encoded URL, with the space in the filename as %20.
    testing::StorageZoneServer gone("demo-zone", kPassword);
    endpoint = gone.endpoint();
  }
  auto answer = upload(files_.write("x.webp", "data"), "F", "a b.webp", kPassword, endpoint);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(),
            "Failed to upload to Bunny: error sending request for url (" + endpoint + "/demo-zone/F/a%20b.webp)");
}

// A zone that stops answering ends the upload with the client's time-out text instead of
// holding the wizard's upload step for ever; one that reads slowly but steadily is waited for.
TEST_F(UploadToBunny, AStalledZoneEndsTheUploadAndASlowOneIsWaitedFor) {
  using namespace std::chrono_literals;
  using testing::SlowPeer;
  // A 4 MiB file is sent to each kind of peer.
  const auto photo = files_.write("x.webp", std::string(4 * 1024 * 1024, 'p'));
  for (auto kind : {SlowPeer::Kind::Silent, SlowPeer::Kind::SlowReader}) {
    auto peer = std::make_unique<SlowPeer>(kind);
    // The access is built directly, aimed at the peer's base address rather than the zone, with a
    // one-second value in its last field.
    StorageZoneAccess access{"demo-zone", kPassword, peer->base(), 1s};
    // finish_within caps the whole upload at 15 seconds, so a hang fails the test instead of
    // blocking it.
    auto answer = testing::finish_within(
        15s, peer, [&] { return testing::run_task(upload_to_bunny(photo, access, "F", "x.webp")); });
    if (kind == SlowPeer::Kind::Silent) {
      ASSERT_FALSE(answer.ok());
      EXPECT_EQ(answer.error(), "Failed to upload to Bunny: error sending request for url (" + access.endpoint +
                                    "/demo-zone/F/x.webp)");
    } else {
      ASSERT_TRUE(answer.ok()) << answer.error();
      EXPECT_EQ(answer.value(), "https://demo-zone." + kCdn + "/F/x.webp");
    }
  }
}

}  // namespace
}  // namespace brisalen::commands
