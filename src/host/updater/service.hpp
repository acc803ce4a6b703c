#pragma once
// The "updater" host service:
//   check                 {}                                → update object or null
//   download              {rid, onEvent?}                   → rid of the verified package
//   install               {rid (package), restartAfterInstall?}
//   download_and_install  {rid (update), onEvent?, restartAfterInstall?}
// A started Windows installer ends the process: install and download_and_install then never
// answer. On Linux they answer null once the new program is in place.
#include <memory>
#include <optional>
#include <string_view>

#include "host/resources.hpp"
#include "host/service.hpp"
#include "host/updater/installation.hpp"
#include "host/updater/target.hpp"
#include "host/updater/transport.hpp"
#include "host/updater/updater.hpp"

namespace brisalen::host::updater {

class UpdaterService : public Service {
 public:
  UpdaterService(std::shared_ptr<ResourceTable> resources, UpdateTarget target, Fetch fetch,
                 InstallEnvironment environment);

  std::string_view name() const override { return "updater"; }
  Status setup(ServiceEnv& env) override;
  void handle(std::string_view command, Request request) override;

  // The settings come from the compiled configuration (AppContext).
  Status configure(const AppContext& context);

 private:
  std::shared_ptr<ResourceTable> resources_;
  UpdateTarget target_;
  Fetch fetch_;
  InstallEnvironment environment_;
  std::shared_ptr<Updater> updater_;
};

// The service as the program registers it: this build's target, the HTTP client, the
// temporary folder, and the platform's installer start and process exit.
std::unique_ptr<Service> make_updater_service(std::shared_ptr<ResourceTable> resources);
InstallEnvironment system_install_environment();

// The update object answered by check.
Json update_object(ResourceId rid, const std::string& current_version, const FoundUpdate& update);

}  // namespace brisalen::host::updater
