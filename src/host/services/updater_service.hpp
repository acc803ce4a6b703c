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
#include "updater/installation.hpp"
#include "updater/target.hpp"
#include "updater/transport.hpp"
#include "updater/updater.hpp"

namespace brisalen::host {

class UpdaterService : public Service {
 public:
  UpdaterService(std::shared_ptr<ResourceTable> resources, updater::UpdateTarget target, updater::Fetch fetch,
                 updater::InstallEnvironment environment);

  std::string_view name() const override { return "updater"; }
  Status setup(ServiceEnv& env) override;
  void handle(std::string_view command, Request request) override;

  // The settings come from the compiled configuration (AppContext).
  Status configure(const AppContext& context);

 private:
  std::shared_ptr<ResourceTable> resources_;
  updater::UpdateTarget target_;
  updater::Fetch fetch_;
  updater::InstallEnvironment environment_;
  std::shared_ptr<updater::Updater> updater_;
};

// The update object answered by check.
Json update_object(ResourceId rid, const std::string& current_version, const updater::FoundUpdate& update);

}  // namespace brisalen::host
