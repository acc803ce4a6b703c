#pragma once
// A value or one error text: how every command and host operation reports failure.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace brisalen {

struct Error {
  std::string text;
};

inline Error make_error(std::string text) { return Error{std::move(text)}; }

template <class T>
class Result;

namespace result_detail {
template <class R>
struct is_result : std::false_type {};
template <class U>
struct is_result<Result<U>> : std::true_type {};
}  // namespace result_detail

template <class T>
class [[nodiscard]] Result {
 public:
  using value_type = T;

  Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(data_); }
  const T& value() const& { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }

  const std::string& error() const { return std::get<1>(data_).text; }
  Error take_error() && { return std::get<1>(std::move(data_)); }

  // The next step, which may fail too; an error passes through untouched.
  template <class F>
  auto and_then(F&& next) && {
    using Next = std::invoke_result_t<F, T&&>;
    static_assert(result_detail::is_result<Next>::value, "and_then's step must answer a Result");
    if (!ok()) return Next(std::move(*this).take_error());
    return std::invoke(std::forward<F>(next), std::move(*this).value());
  }

  // The value mapped by a step that cannot fail; an error passes through untouched.
  template <class F>
  auto transform(F&& map) && {
    using Mapped = std::invoke_result_t<F, T&&>;
    if (!ok()) return Result<Mapped>(std::move(*this).take_error());
    return Result<Mapped>(std::invoke(std::forward<F>(map), std::move(*this).value()));
  }

 private:
  std::variant<T, Error> data_;
};

struct Unit {};
// Success without a value.
using Status = Result<Unit>;
inline Status ok_status() { return Unit{}; }

}  // namespace brisalen
