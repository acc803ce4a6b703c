#pragma once
// Host objects that the page holds by an integer id (`rid`): a found update, a
// downloaded package. The page hands the id back to use the object or to release it.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "host/request.hpp"

namespace brisalen::host {

using ResourceId = std::int32_t;

class Resource {
 public:
  virtual ~Resource() = default;
};

// Thread-safe. Ids are never reused within a process, so a stale id cannot reach
// an object added later.
class ResourceTable {
 public:
  ResourceId add(std::shared_ptr<Resource> resource);

  // The object under `rid` when it exists and is a T; the error is the refusal text.
  template <class T>
  Result<std::shared_ptr<T>> get(ResourceId rid) const {
    auto typed = std::dynamic_pointer_cast<T>(find(rid));
    if (!typed) return Error{invalid_id_text(rid)};
    return typed;
  }

  Status close(ResourceId rid);

  static std::string invalid_id_text(ResourceId rid);

 private:
  std::shared_ptr<Resource> find(ResourceId rid) const;

  mutable std::mutex mutex_;
  std::map<ResourceId, std::shared_ptr<Resource>> objects_;
  ResourceId next_ = 1;
};

// The program's one table, shared by the services that hand out ids. Never destroyed:
// tasks still running while the process ends may use it.
std::shared_ptr<ResourceTable> process_resources();

// "plugin:resources|close" with {rid}: releases one object and answers null; an
// unknown id is refused.
void close_resource(ResourceTable& table, Request request);

}  // namespace brisalen::host
