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

// Thread-safe. Ids are never reused within a process, so a stale id cannot reach
// an object added later.
class ResourceTable {
 public:
  template <class T>
  ResourceId add(std::shared_ptr<T> object) {
    return add_held(std::make_shared<Held<T>>(std::move(object)));
  }

  // The object under `rid` when it exists and was added as a T; the error is the refusal text.
  template <class T>
  Result<std::shared_ptr<T>> get(ResourceId rid) const {
    auto held = std::dynamic_pointer_cast<Held<T>>(find(rid));
    if (!held) return Error{invalid_id_text(rid)};
    return held->object;
  }

  Status close(ResourceId rid);

  static std::string invalid_id_text(ResourceId rid);

 private:
  // An object of any type, which `get` hands back only as the type it was added as.
  struct Entry {
    virtual ~Entry() = default;
  };
  template <class T>
  struct Held final : Entry {
    explicit Held(std::shared_ptr<T> held) : object(std::move(held)) {}
    std::shared_ptr<T> object;
  };

  ResourceId add_held(std::shared_ptr<Entry> entry);
  std::shared_ptr<Entry> find(ResourceId rid) const;

  mutable std::mutex mutex_;
  std::map<ResourceId, std::shared_ptr<Entry>> objects_;
  ResourceId next_ = 1;
};

// The program's one table, shared by the services that hand out ids. Never destroyed:
// tasks still running while the process ends may use it.
std::shared_ptr<ResourceTable> process_resources();

// "plugin:resources|close" with {rid}: releases one object and answers null; an
// unknown id is refused.
void close_resource(ResourceTable& table, Request request);

}  // namespace brisalen::host
