#pragma once
// Owns one GObject reference: no g_object_unref is ever forgotten.
#include <glib-object.h>

#include <utility>

namespace brisalen::platform::gtk {

template <class T>
class gobject_ptr {
 public:
  gobject_ptr() = default;
  // Takes over a reference the caller owns (a "transfer full" result).
  explicit gobject_ptr(T* owned) : ptr_(owned) {}
  static gobject_ptr ref(T* borrowed) { return gobject_ptr(borrowed ? static_cast<T*>(g_object_ref(borrowed)) : nullptr); }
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

}  // namespace brisalen::platform::gtk
