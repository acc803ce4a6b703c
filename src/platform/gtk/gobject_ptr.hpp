#pragma once
// Owners of GLib values: no g_object_unref, g_free or g_error_free is ever forgotten.
// gobject_ptr shares GObject references; glib_ptr holds any other value alone and frees
// it with the one GLib function that releases it.
#include <glib-object.h>

#include <memory>
#include <utility>

namespace brisalen::platform::gtk {

template <class T>
class gobject_ptr {
 public:
  gobject_ptr() = default;
  // Takes over a reference the caller owns (a "transfer full" result).
  explicit gobject_ptr(T* owned) : ptr_(owned) {}
  static gobject_ptr ref(T* borrowed) {
    return gobject_ptr(borrowed ? static_cast<T*>(g_object_ref(borrowed)) : nullptr);
  }
  gobject_ptr(const gobject_ptr& other) : ptr_(other.ptr_ ? static_cast<T*>(g_object_ref(other.ptr_)) : nullptr) {}
  gobject_ptr(gobject_ptr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  gobject_ptr& operator=(gobject_ptr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~gobject_ptr() {
    if (ptr_) g_object_unref(ptr_);
  }
  T* get() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

 private:
  T* ptr_ = nullptr;
};

template <auto Free>
struct glib_free {
  template <class T>
  void operator()(T* value) const {
    Free(value);
  }
};

template <class T, auto Free>
using glib_ptr = std::unique_ptr<T, glib_free<Free>>;

using gchar_ptr = glib_ptr<char, g_free>;  // a string a g_* call handed over
using gerror_ptr = glib_ptr<GError, g_error_free>;
using gbytes_ptr = glib_ptr<GBytes, g_bytes_unref>;

struct free_string_list {
  void operator()(GSList* list) const { g_slist_free_full(list, g_free); }
};
using gstring_list_ptr = std::unique_ptr<GSList, free_string_list>;  // a list of g_* strings

// A GError out-parameter lands in its holder at once:
//   GError* raw = nullptr; bool done = call(..., &raw); gerror_ptr error(raw);
}  // namespace brisalen::platform::gtk
