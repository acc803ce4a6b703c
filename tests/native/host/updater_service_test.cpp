/*
 * Tests the updater service end to end against a local update server. The check command fetches a
 * manifest and answers an update object whose rid names a resource in a shared table. The
 * download, install and download_and_install commands take that rid, then fetch, verify and hand
 * the package to a Launcher that records the installer start and the exit instead of performing
 * them. PageCall gives each request a responder and lets the test wait for its answer with a time
 * limit, so an empty result proves that the page was never answered. Because every install needs a
 * rid, each install test runs check first, and start_service rebuilds the service whenever the
 * endpoints, transport or target change.
 */
#include "host/services/updater_service.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "net/http_client.hpp"
#include "updater/signing_kit.hpp"
#include "updater/update_server.hpp"
#include "updater/zip_kit.hpp"

namespace brisalen::host {
namespace {

using namespace brisalen::updater;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using updater_testing::SignatureForm;

// What a page call got back, if anything.
class PageCall {
 public:
  // The state is captured by a shared_ptr copy, so the responder keeps the state alive even if the
  // PageCall is gone when the answer arrives.
  Request request(std::string name, Json args) {
    auto state = state_;
    return Request{std::move(name), std::move(args), Responder([state](Answer answer) {
                     std::lock_guard lock(state->mutex);
                     state->answer = std::move(answer);
                     // The answer is set and waiters are notified while the lock is held, so a
                     // concurrent wait either sees the answer or is woken by it.
                     state->changed.notify_all();
                   })};
  }
  // Returns nullopt if no answer came within the limit. A short limit such as 200ms is how tests
  // prove that no answer was sent.
  std::optional<Answer> wait(std::chrono::milliseconds limit = 20s) {
    std::unique_lock lock(state_->mutex);
    // The predicate covers spurious wakeups and also an answer that arrived before the wait began.
    state_->changed.wait_for(lock, limit, [&] { return state_->answer.has_value(); });
    return state_->answer;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Answer> answer;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Stands in for the process's end: the thread that ends the process never goes on.
[[noreturn]] void stay_ended() {
  // The mutex and condition variable are heap-allocated and never destroyed, so threads parked
  // here never wait on a destroyed object, even while statics are torn down.
  static auto* mutex = new std::mutex;
  static auto* never = new std::condition_variable;
  std::unique_lock lock(*mutex);
  // Nothing ever notifies, and the loop absorbs spurious wakeups, so the calling thread never
  // returns.
  for (;;) never->wait(lock);
}

// Stands in for the platform's installer start and the process exit.
class Launcher {
 public:
  // The lambdas capture this, so the Launcher must outlive the service. As a fixture member
  // declared before service, it is destroyed after it.
  InstallEnvironment environment(const fs::path& temp_dir, const fs::path& program) {
    InstallEnvironment environment;
    environment.program_path = program.string();
    environment.temp_dir = temp_dir.string();
    environment.before_exit = [] {};
    // Records what would have been started and reports success without starting anything.
    environment.launch = [this](InstallerKind kind, const std::string& path, bool relaunch) {
      std::lock_guard lock(mutex_);
      kind_ = kind;
      installer_path_ = path;
      relaunch_ = relaunch;
      return ok_status();
    };
    // Records the exit code and wakes waiters, leaving the lock's scope before parking. The
    // service's thread then stops here for good, just as it would stop at a real exit.
    environment.exit = [this](int code) {
      {
        std::lock_guard lock(mutex_);
        exit_code_ = code;
        ended_.notify_all();
      }
      stay_ended();
    };
    return environment;
  }
  // Returns nullopt when no exit happened within the limit. A limit of 0ms checks at once that
  // nothing has ended the process.
  std::optional<int> wait_for_exit(std::chrono::milliseconds limit = 20s) {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, limit, [&] { return exit_code_.has_value(); });
    return exit_code_;
  }
  // The getters lock because launch runs on the service's thread, not the test's.
  std::optional<InstallerKind> kind() {
    std::lock_guard lock(mutex_);
    return kind_;
  }
  std::string installer_path() {
    std::lock_guard lock(mutex_);
    return installer_path_;
  }
  std::optional<bool> relaunch() {
    std::lock_guard lock(mutex_);
    return relaunch_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<InstallerKind> kind_;
  std::string installer_path_;
  std::optional<bool> relaunch_;
  std::optional<int> exit_code_;
};

class UpdaterServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override { start_service(); }

  void start_service(bool allow_http = true, std::vector<std::string> endpoints = {}) {
    AppContext context;
    context.package.version = "0.1.1";
    context.package.semver = SemVer::parse("0.1.1").value();
    // With no endpoints given, the only endpoint is the server's /desktop/latest.json.
    context.updater.endpoints =
        endpoints.empty() ? std::vector<std::string>{server.url("/desktop/latest.json")} : std::move(endpoints);
    // The public key is the publisher's, so publisher.sign signatures verify and signatures from
    // any other SigningKey are refused.
    context.updater.pubkey = publisher.public_key_base64();
    context.updater.allow_insecure_transport = allow_http;
    // A new service is built on every call, with the same resource table, the current target and
    // an environment bound to this fixture's launcher.
    service = std::make_unique<UpdaterService>(resources, target, http_fetch(net::kStallLimit),
                                               launcher.environment(scratch.path(), program));
    ASSERT_TRUE(service->configure(context).ok());
  }

  // Waits up to the default 20s and returns nullopt if the service never answered.
  std::optional<Answer> call(const std::string& command, Json args = Json::object()) {
    PageCall page;
    service->handle(command, page.request("plugin:updater|" + command, std::move(args)));
    return page.wait();
  }

  // A manifest with one package per given platform key, each entry signed as asked.
  void publish(const std::string& version_key, const std::string& version, const std::vector<std::string>& keys,
               const std::vector<std::uint8_t>& package, const std::string& signature) {
    // Each platform key gets its own package address serving the same bytes, listed with the same
    // signature.
    Json platforms = Json::object();
    for (const auto& key : keys) {
      server.set_package("/packages/" + key, package);
      platforms[key] = {{"url", server.url("/packages/" + key)}, {"signature", signature}};
    }
    // version_key lets a test publish the version under another field, such as "name".
    Json manifest = {
        {version_key, version}, {"notes", "Mejoras"}, {"pub_date", "2024-05-01T12:30:00Z"}, {"platforms", platforms}};
    // The manifest replaces whatever was served before at the default endpoint.
    server.set("/desktop/latest.json", {200, dump_compact(manifest)});
  }

  // The check's answer as JSON (an update object or null).
  Json check_offered() {
    auto answer = call("check");
    // On a missing or rejected answer this records a failure and shows the text, rather than
    // stopping the test.
    EXPECT_TRUE(answer && answer->kind == Answer::Kind::Json) << (answer ? answer->json : "no answer");
    // Gives an empty Json when nothing was answered.
    return answer ? Json::parse(answer->json) : Json();
  }

  updater_testing::ScratchFolder scratch;
  // The running program's file lives in the scratch folder, so a Linux install replaces a
  // throwaway file.
  fs::path program = scratch.path() / "brisalen-desktop";  // the running program's file
  updater_testing::SigningKey publisher{scratch.path(), "publisher"};
  updater_testing::UpdateServer server;
  std::shared_ptr<ResourceTable> resources = std::make_shared<ResourceTable>();
  // A Windows MSI target. The service looks up "windows-x86_64-msi" first and then
  // "windows-x86_64", as the fallback error text shows.
  UpdateTarget target{"windows", "x86_64", InstallerKind::Msi};
  Launcher launcher;
  std::unique_ptr<UpdaterService> service;
  std::vector<std::uint8_t> msi = updater_testing::msi_package("release 0.1.2");
};

using UpdaterServiceCheck = UpdaterServiceFixture;
using UpdaterServiceInstall = UpdaterServiceFixture;

TEST_F(UpdaterServiceCheck, AnswersTheUpdateObject) {
  // The announced "v0.1.2" comes back as "0.1.2" in version, while rawJson keeps the manifest as
  // it was published.
  publish("version", "v0.1.2", {"windows-x86_64"}, msi, publisher.sign(msi));
  auto update = check_offered();
  ASSERT_TRUE(update.is_object());
  std::vector<std::string> keys;
  for (const auto& [key, value] : update.items()) keys.push_back(key);
  // The fields of the update object come in this fixed order.
  EXPECT_EQ(keys, (std::vector<std::string>{"rid", "currentVersion", "version", "date", "body", "rawJson"}));
  EXPECT_EQ(update["currentVersion"], "0.1.1");
  EXPECT_EQ(update["version"], "0.1.2");
  EXPECT_EQ(update["date"], "2024-05-01T12:30:00Z");
  EXPECT_EQ(update["body"], "Mejoras");
  EXPECT_EQ(update["rawJson"]["version"], "v0.1.2");
  EXPECT_TRUE(update["rid"].is_number_integer());

  // A manifest with url and signature at the top level and no platforms is still offered. Missing
  // notes and pub_date give null body and date.
  server.set("/desktop/latest.json", {200, R"({"version":"0.1.3","url":"https://u/p.msi","signature":"s"})"});
  auto bare = check_offered();
  EXPECT_EQ(bare["date"], nullptr);
  EXPECT_EQ(bare["body"], nullptr);
  // Every check issues a fresh rid.
  EXPECT_NE(bare["rid"], update["rid"]);

  auto seen = server.seen();
  ASSERT_FALSE(seen.empty());
  // The first request the server saw carried the JSON content type and the service's user agent.
  EXPECT_EQ(seen.front().second, std::make_pair(std::string("application/json"), std::string(kUserAgent)));
}

TEST_F(UpdaterServiceCheck, OffersOnlyANewerVersion) {
  struct Case {
    std::string version_key;
    std::string version;
    std::optional<std::string> offered;
  };
  // Only versions above 0.1.1 are offered. A leading "v" is dropped, 0.1.1-rc.1 is a prerelease
  // ranked below 0.1.1, and 0.1.2-beta is above it. A version under "name" is read too.
  const Case cases[] = {
      {"version", "v0.1.2", "0.1.2"},          {"version", "0.1.1", std::nullopt},
      {"version", "0.1.0", std::nullopt},      {"version", "0.1.1-rc.1", std::nullopt},
      {"version", "0.1.2-beta", "0.1.2-beta"}, {"name", "v0.2.0", "0.2.0"},
  };
  auto signature = publisher.sign(msi);
  for (const auto& c : cases) {
    publish(c.version_key, c.version, {"windows-x86_64"}, msi, signature);
    auto answer = check_offered();
    if (c.offered) {
      EXPECT_EQ(answer["version"], *c.offered) << c.version;
    } else {
      EXPECT_EQ(answer, nullptr) << c.version;
    }
  }
}

TEST_F(UpdaterServiceCheck, FailuresReachThePageAsText) {
  struct Case {
    std::string name;
    int status;
    std::string body;
    std::optional<std::string> error;  // none: answered null
  };
  // A 204 answers null, as "no update", and any other non-200 status gives the generic fetch
  // error. An older release is answered null even without this target's key, so the version is
  // compared before the platform is looked up.
  const Case cases[] = {
      {"server error", 500, "oops", "Could not fetch a valid release JSON from the remote"},
      {"not found", 404, "", "Could not fetch a valid release JSON from the remote"},
      {"no update", 204, "", std::nullopt},
      {"entry without signature", 200,
       R"({"version":"0.1.2","platforms":{"windows-x86_64":{"url":"https://u/p.msi"}}})", "missing field `signature`"},
      {"no key for this target", 200,
       R"({"version":"0.1.2","platforms":{"linux-x86_64":{"url":"https://u/p","signature":"s"}}})",
       "None of the fallback platforms `[\"windows-x86_64-msi\", \"windows-x86_64\"]` were found in the response "
       "`platforms` object"},
      {"older release without our key", 200,
       R"({"version":"0.1.0","platforms":{"linux-x86_64":{"url":"https://u/p","signature":"s"}}})", std::nullopt},
  };
  for (const auto& c : cases) {
    server.set("/desktop/latest.json", {c.status, c.body});
    auto answer = call("check");
    ASSERT_TRUE(answer) << c.name;
    if (c.error) {
      EXPECT_EQ(answer->kind, Answer::Kind::Reject) << c.name;
      // The rejection is the error text as a JSON string.
      EXPECT_EQ(answer->json, dump_compact(*c.error)) << c.name;
    } else {
      EXPECT_EQ(answer->kind, Answer::Kind::Json) << c.name;
      EXPECT_EQ(answer->json, "null") << c.name;
    }
  }
}

TEST_F(UpdaterServiceCheck, TheLastErrorWinsUnlessALaterAddressAnswers) {
  server.set("/broken.json", {200, "{not json"});
  server.set("/down.json", {503, "busy"});
  server.set("/good.json", {200, R"({"version":"0.1.2","url":"https://u/p.msi","signature":"s"})"});
  // Hostile manifests are parse failures of their endpoint like any other.
  server.set("/overflow.json", {200, R"({"version":"0.1.2","size":1e400,"url":"u","signature":"s"})"});
  server.set("/deep.json", {200, std::string(100000, '[') + std::string(100000, ']')});
  struct Case {
    std::vector<std::string> paths;
    std::string expected;  // the answer as JSON text, or the start of the rejection text
    bool rejected;
  };
  // Endpoints are tried in order and the first valid manifest wins. A later endpoint that only
  // fails with a status leaves an earlier parse error as the answer. When every endpoint fails
  // with a status, the generic fetch message is given.
  const Case cases[] = {
      {{"/down.json", "/good.json"}, "0.1.2", false},
      {{"/broken.json", "/good.json"}, "0.1.2", false},
      {{"/broken.json", "/down.json"}, "\"parse error", true},
      {{"/overflow.json", "/good.json"}, "0.1.2", false},
      {{"/deep.json", "/good.json"}, "0.1.2", false},
      {{"/overflow.json", "/down.json"}, "\"number overflow parsing '1e400'\"", true},
      {{"/deep.json", "/down.json"}, "\"parse error at line 1, column 65: nesting deeper than 64 levels\"", true},
      {{"/down.json", "/down.json"}, "\"Could not fetch a valid release JSON from the remote\"", true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> endpoints;
    for (const auto& path : c.paths) endpoints.push_back(server.url(path));
    // The service is rebuilt for each case with that case's endpoint addresses.
    start_service(true, endpoints);
    auto answer = call("check");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind == Answer::Kind::Reject, c.rejected) << c.paths[0] << " " << c.paths[1];
    if (c.rejected) {
      // Only the start of the text is compared, because parse errors go on with position details.
      EXPECT_TRUE(answer->json.starts_with(c.expected)) << answer->json;
    } else {
      EXPECT_EQ(Json::parse(answer->json)["version"], c.expected);
    }
  }
}

TEST_F(UpdaterServiceCheck, TransportFailuresAndPlainHttp) {
  server.set("/desktop/latest.json", {200, R"({"version":"0.1.2","url":"https://u/p.msi","signature":"s"})"});
  // With plain http disallowed, the check is refused before any request is sent, so the server
  // sees nothing.
  start_service(false);
  auto refused = call("check");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, Answer::Kind::Reject);
  EXPECT_TRUE(refused->json.starts_with("\"Refusing to fetch an update over an insecure transport: http://"));
  EXPECT_TRUE(server.seen().empty());

  // Nothing listens on port 1 of the loopback address, so the request fails and the error text
  // names the address.
  start_service(true, {"http://127.0.0.1:1/desktop/latest.json"});
  auto unreachable = call("check");
  ASSERT_TRUE(unreachable);
  EXPECT_EQ(unreachable->kind, Answer::Kind::Reject);
  EXPECT_EQ(unreachable->json, "\"error sending request for url (http://127.0.0.1:1/desktop/latest.json)\"");
}

TEST_F(UpdaterServiceInstall, AValidMsiStartsMsiexecAndEndsTheProcess) {
  // A prehashed signature is accepted for the MSI package.
  publish("version", "v0.1.2", {"windows-x86_64"}, msi, publisher.sign(msi, SignatureForm::Prehashed));
  auto update = check_offered();

  PageCall page;
  service->handle("download_and_install", page.request("plugin:updater|download_and_install",
                                                       {{"rid", update["rid"]}, {"onEvent", "__CHANNEL__:1"}}));
  // The exit code is 0. The service's thread is now parked in stay_ended, so it never answers the
  // page.
  ASSERT_EQ(launcher.wait_for_exit(), 0);
  EXPECT_EQ(launcher.kind(), InstallerKind::Msi);
  // Relaunching is on when the page does not mention restartAfterInstall.
  EXPECT_EQ(launcher.relaunch(), true);
  EXPECT_EQ(fs::path(launcher.installer_path()).extension(), ".msi");
  // The file handed to the installer holds exactly the published bytes.
  EXPECT_EQ(updater_testing::read_text(launcher.installer_path()), std::string(msi.begin(), msi.end()));
  EXPECT_FALSE(page.wait(200ms)) << "the page must never get an answer";

  auto seen = server.seen();
  // The package download is the last request, and it asks for octet-stream content with the same
  // user agent.
  EXPECT_EQ(seen.back().first, "/packages/windows-x86_64");
  EXPECT_EQ(seen.back().second, std::make_pair(std::string("application/octet-stream"), std::string(kUserAgent)));
}

TEST_F(UpdaterServiceInstall, TheMsiEntryWinsAndLegacySignaturesWork) {
  auto plain = updater_testing::bytes_of("MZ plain installer");
  // This publish call serves the plain package at /packages/windows-x86_64; the manifest below
  // then replaces the one it wrote.
  publish("version", "0.1.2", {"windows-x86_64"}, plain, publisher.sign(plain, SignatureForm::Legacy));
  server.set_package("/packages/windows-x86_64-msi", msi);
  // Both keys are present, and the MSI entry's package is the one installed. Its legacy-form
  // signature verifies.
  Json manifest = {
      {"version", "0.1.2"},
      {"platforms",
       {{"windows-x86_64", {{"url", server.url("/packages/windows-x86_64")}, {"signature", publisher.sign(plain)}}},
        {"windows-x86_64-msi",
         {{"url", server.url("/packages/windows-x86_64-msi")},
          {"signature", publisher.sign(msi, SignatureForm::Legacy)}}}}}};
  server.set("/desktop/latest.json", {200, dump_compact(manifest)});
  auto update = check_offered();

  PageCall page;
  service->handle("download_and_install", page.request("plugin:updater|download_and_install",
                                                       {{"rid", update["rid"]}, {"restartAfterInstall", false}}));
  ASSERT_EQ(launcher.wait_for_exit(), 0);
  EXPECT_EQ(launcher.relaunch(), false) << "no relaunch when the page turns relaunching off";
  EXPECT_EQ(launcher.kind(), InstallerKind::Msi);
  EXPECT_EQ(updater_testing::read_text(launcher.installer_path()), std::string(msi.begin(), msi.end()));
}

TEST_F(UpdaterServiceInstall, RefusedPackagesKeepTheApplicationRunning) {
  updater_testing::SigningKey stranger{scratch.path(), "stranger"};
  const std::string tampered =
      "The update was signed for version 0.1.3 but the update endpoint announced version 0.1.2. The endpoint "
      "response may have been tampered with to force installing a different release.";
  struct Case {
    std::string name;
    std::vector<std::uint8_t> package;
    std::string signature;
    std::string error;
  };
  // Each bad package is refused with its own message: a foreign key, signed text naming another
  // version, bytes that are no installer, and an archive without one.
  const Case cases[] = {
      {"another key", msi, stranger.sign(msi), "The signature was created with a different key than the one provided"},
      {"signed for another version", msi, publisher.sign(msi, SignatureForm::Prehashed, "timestamp:1\tversion:0.1.3"),
       tampered},
      {"not a package", updater_testing::bytes_of("<html/>"), publisher.sign(updater_testing::bytes_of("<html/>")),
       "invalid updater binary format"},
      {"zip without installer", updater_testing::zip_archive(scratch.path(), {{"notes.txt", "x"}}), "",
       "binary for the current target not found in the archive"},
  };
  for (const auto& c : cases) {
    // An empty signature in a case means the package is signed normally by the publisher.
    auto signature = c.signature.empty() ? publisher.sign(c.package) : c.signature;
    publish("version", "0.1.2", {"windows-x86_64-msi"}, c.package, signature);
    auto update = check_offered();
    auto answer = call("download_and_install", {{"rid", update["rid"]}, {"onEvent", "__CHANNEL__:2"}});
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->kind, Answer::Kind::Reject) << c.name;
    EXPECT_EQ(answer->json, dump_compact(c.error)) << c.name;
  }
  // The package address now gives 404, so the download fails with its status text.
  server.set("/packages/windows-x86_64-msi", {404, "gone", "text/plain"});
  auto update = check_offered();
  auto missing = call("download_and_install", {{"rid", update["rid"]}});
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->json, "\"Download request failed with status: 404 Not Found\"");
  // After every refused case, no exit was ever recorded.
  EXPECT_FALSE(launcher.wait_for_exit(0ms)) << "nothing may be started";
}

TEST_F(UpdaterServiceInstall, AZipHoldingAnMsiInstallsTheMsi) {
  auto zip = updater_testing::zip_archive(scratch.path(),
                                          {{"Brisalen_0.1.2_x64_es-ES.msi", std::string(msi.begin(), msi.end())}});
  // The signature covers the ZIP archive itself. The MSI found inside is what gets launched.
  publish("version", "0.1.2", {"windows-x86_64-msi"}, zip, publisher.sign(zip));
  auto update = check_offered();
  PageCall page;
  service->handle("download_and_install",
                  page.request("plugin:updater|download_and_install", {{"rid", update["rid"]}}));
  ASSERT_EQ(launcher.wait_for_exit(), 0);
  EXPECT_EQ(launcher.kind(), InstallerKind::Msi);
  EXPECT_EQ(updater_testing::read_text(launcher.installer_path()), std::string(msi.begin(), msi.end()));
}

TEST_F(UpdaterServiceInstall, DownloadThenInstallInTwoSteps) {
  publish("version", "0.1.2", {"windows-x86_64"}, msi, publisher.sign(msi));
  auto update = check_offered();

  // install takes the rid of a downloaded package, not of an update, so an update rid is rejected
  // as invalid.
  auto wrong_kind = call("install", {{"rid", update["rid"]}});
  ASSERT_TRUE(wrong_kind);
  EXPECT_EQ(wrong_kind->json, dump_compact(fmt::format("resource id {} is invalid", update["rid"].get<int>())));

  // download answers a new integer rid for the downloaded package, and install uses that rid.
  auto downloaded = call("download", {{"rid", update["rid"]}, {"onEvent", "__CHANNEL__:3"}});
  ASSERT_TRUE(downloaded);
  ASSERT_EQ(downloaded->kind, Answer::Kind::Json) << downloaded->json;
  Json package_rid = Json::parse(downloaded->json);
  ASSERT_TRUE(package_rid.is_number_integer());

  // A restartAfterInstall that is not a boolean is refused with a type error.
  auto bad_flag = call("install", {{"rid", package_rid}, {"restartAfterInstall", "yes"}});
  ASSERT_TRUE(bad_flag);
  EXPECT_EQ(bad_flag->kind, Answer::Kind::Reject);
  EXPECT_EQ(bad_flag->json, dump_compact("invalid args `restartAfterInstall` for command `plugin:updater|install`: "
                                         "invalid type: string \"yes\", expected a boolean"));

  PageCall page;
  // install with the package rid starts the installer and exits, and the page gets no answer.
  service->handle("install", page.request("plugin:updater|install", {{"rid", package_rid}}));
  ASSERT_EQ(launcher.wait_for_exit(), 0);
  EXPECT_EQ(launcher.relaunch(), true);
  EXPECT_FALSE(page.wait(200ms));
}

TEST_F(UpdaterServiceInstall, ArgumentsAndReleasedUpdatesAreRefused) {
  publish("version", "0.1.2", {"windows-x86_64"}, msi, publisher.sign(msi));
  auto update = check_offered();
  int rid = update["rid"].get<int>();

  // A missing rid is refused by argument checking before any lookup.
  auto no_rid = call("download_and_install", Json::object());
  ASSERT_TRUE(no_rid);
  EXPECT_EQ(no_rid->json,
            "\"invalid args `rid` for command `plugin:updater|download_and_install`: command "
            "plugin:updater|download_and_install missing required key rid\"");

  PageCall close;
  // Closing goes straight through the shared table the service was built with, so it frees the
  // very update the service issued.
  close_resource(*resources, close.request("plugin:resources|close", {{"rid", rid}}));
  ASSERT_TRUE(close.wait());
  // A second wait gives back the same stored answer.
  EXPECT_EQ(close.wait()->json, "null");
  PageCall close_again;
  close_resource(*resources, close_again.request("plugin:resources|close", {{"rid", rid}}));
  // Closing an already closed rid is refused as an invalid id.
  EXPECT_EQ(close_again.wait()->json, dump_compact(fmt::format("resource id {} is invalid", rid)));

  // A closed update can no longer be installed.
  auto released = call("download_and_install", {{"rid", rid}});
  ASSERT_TRUE(released);
  EXPECT_EQ(released->json, dump_compact(fmt::format("resource id {} is invalid", rid)));

  auto unknown = call("uninstall");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->kind, Answer::Kind::Reject);
  EXPECT_EQ(unknown->json, "\"Command plugin:updater|uninstall is not available in this application\"");
}

// This build's own key and package kind: the verified program replaces the running one's file
// and the call is answered, so the page can ask to restart into the new version.
TEST_F(UpdaterServiceInstall, TheLinuxBuildReplacesItsProgramAndAnswers) {
  // start_service has to run again so the service is built with the new target.
  target = this_build_target();
  start_service();
  // The current program starts as the 0.1.1 build, so replacing it can be checked.
  updater_testing::write_bytes(program, updater_testing::elf_program("release 0.1.1"));
  const auto release = updater_testing::elf_program("release 0.1.2");
  publish("version", "0.1.2", {"linux-x86_64"}, release, publisher.sign(release));
  auto update = check_offered();
  EXPECT_EQ(update["version"], "0.1.2");

  auto installed = call("download_and_install", {{"rid", update["rid"]}, {"onEvent", "__CHANNEL__:4"}});
  ASSERT_TRUE(installed);
  EXPECT_EQ(installed->kind, Answer::Kind::Json) << installed->json;
  // Unlike the MSI path, the call is answered null and no exit happens.
  EXPECT_EQ(installed->json, "null");
  EXPECT_EQ(updater_testing::read_text(program), std::string(release.begin(), release.end()));
  // The replaced program is left with mode 0755.
  EXPECT_EQ(fs::status(program).permissions(), fs::perms(0755));
  EXPECT_FALSE(launcher.wait_for_exit(0ms)) << "the program goes on running";
  EXPECT_EQ(server.seen().back().first, "/packages/linux-x86_64");

  // The same program inside a ZIP archive installs the same way.
  const auto zipped_release = updater_testing::elf_program("release 0.1.3");
  const std::string zipped_text(zipped_release.begin(), zipped_release.end());
  const auto zip =
      updater_testing::zip_archive(scratch.path(), {{"README.txt", "0.1.3"}, {"brisalen-desktop", zipped_text}});
  publish("version", "0.1.3", {"linux-x86_64"}, zip, publisher.sign(zip));
  auto zipped = call("download_and_install", {{"rid", check_offered()["rid"]}});
  ASSERT_TRUE(zipped);
  EXPECT_EQ(zipped->kind, Answer::Kind::Json) << zipped->json;
  EXPECT_EQ(updater_testing::read_text(program), zipped_text);
  EXPECT_FALSE(launcher.wait_for_exit(0ms)) << "the program goes on running";

  // A Windows package on this system is refused before anything is written.
  publish("version", "0.1.4", {"linux-x86_64"}, msi, publisher.sign(msi));
  auto windows_only = check_offered();
  auto refused = call("download_and_install", {{"rid", windows_only["rid"]}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->json, "\"invalid updater binary format\"");
  EXPECT_EQ(updater_testing::read_text(program), zipped_text);

  // So is a ZIP archive that holds the Windows installer and no program.
  const auto windows_zip =
      updater_testing::zip_archive(scratch.path(), {{"Brisalen_0.1.5_x64.msi", std::string(msi.begin(), msi.end())}});
  // An archive holding only an MSI has no program for this target, so nothing is written.
  publish("version", "0.1.5", {"linux-x86_64"}, windows_zip, publisher.sign(windows_zip));
  auto without_program = call("download_and_install", {{"rid", check_offered()["rid"]}});
  ASSERT_TRUE(without_program);
  EXPECT_EQ(without_program->json, "\"binary for the current target not found in the archive\"");
  EXPECT_EQ(updater_testing::read_text(program), zipped_text);
}

}  // namespace
}  // namespace brisalen::host
