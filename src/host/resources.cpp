/*
 * Implements the id table behind the page's handles. Each add takes the next counter value under
 * the mutex, and each lookup copies the shared pointer out under it. close removes the entry, and
 * the object is destroyed once no caller still holds it.
 */
#include "host/resources.hpp"

#include <fmt/format.h>

#include "host/args.hpp"

namespace brisalen::host {

ResourceId ResourceTable::add_held(std::shared_ptr<Entry> entry) {
  std::lock_guard lock(mutex_);
  ResourceId rid = next_++;
  objects_.emplace(rid, std::move(entry));
  return rid;
}

std::shared_ptr<ResourceTable::Entry> ResourceTable::find(ResourceId rid) const {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(rid);
  return it == objects_.end() ? nullptr : it->second;
}

Status ResourceTable::close(ResourceId rid) {
  // Because the entry is moved out and dropped after the locked scope, an object's destructor
  // never runs with the mutex held and may itself use the table.
  std::shared_ptr<Entry> released;  // destroyed outside the lock
  {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(rid);
    if (it == objects_.end()) return Error{invalid_id_text(rid)};
    released = std::move(it->second);
    objects_.erase(it);
  }
  return ok_status();
}

std::string ResourceTable::invalid_id_text(ResourceId rid) { return fmt::format("resource id {} is invalid", rid); }

std::shared_ptr<ResourceTable> process_resources() {
  static auto* table = new std::shared_ptr<ResourceTable>(std::make_shared<ResourceTable>());
  return *table;
}

void close_resource(ResourceTable& table, Request request) {
  auto rid = ArgumentReader(request).i32("rid");
  request.responder.answer(std::move(rid).and_then([&](ResourceId id) { return table.close(id); }));
}

}  // namespace brisalen::host
