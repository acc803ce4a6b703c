#pragma once
// The update flows: check the manifest, download and verify a package, install it. Network transfers and file work run
// on the blocking pool; the flows are coroutines so no worker waits on them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.hpp"
#include "base/result.hpp"
#include "updater/installation.hpp"
#include "updater/manifest.hpp"
#include "updater/semver.hpp"
#include "updater/target.hpp"
#include "updater/transport.hpp"

namespace brisalen::updater {

struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string public_key;  // base64 of a minisign public-key file
  bool allow_insecure_transport = false;
  std::string current_version_text;
  SemVer current_version;
  UpdateTarget target;
};

// A newer release found by a check, with the package chosen for this target.
struct FoundUpdate {
  Release release;
  PackageEntry package;
};

// Package bytes whose signature verified with the compiled key. Only the updater makes
// these, so holding one is the proof that the bytes may be installed.
class VerifiedPackage {
 public:
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  friend class Updater;
  explicit VerifiedPackage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::vector<std::uint8_t> bytes_;
};

// The caller keeps the Updater alive until a flow it started has finished.
class Updater {
 public:
  Updater(UpdaterSettings settings, Fetch fetch, InstallEnvironment environment);

  const UpdaterSettings& settings() const { return settings_; }

  // None when no endpoint offers a release newer than the running version.
  async::Task<Result<std::shared_ptr<FoundUpdate>>> check();
  async::Task<Result<std::shared_ptr<VerifiedPackage>>> download(std::shared_ptr<const FoundUpdate> update);
  // Success: on Windows the installer started and the process is ending; on Linux the new
  // program is in place and the running one goes on.
  async::Task<Status> install(std::shared_ptr<const VerifiedPackage> package, bool relaunch);

 private:
  async::Task<Result<FetchResponse>> get(FetchRequest request);

  UpdaterSettings settings_;
  Fetch fetch_;
  InstallEnvironment environment_;
};

}  // namespace brisalen::updater
