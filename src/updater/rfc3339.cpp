/*
 * Checks a date-time by walking it once with a cursor. Each field must have its exact digit count
 * and range, each separator must be one of the allowed characters, and the whole text must be used
 * up. Checks that need several fields, the month's length and the leap second, come right after
 * the fields they need.
 */
#include "updater/rfc3339.hpp"

#include <fmt/format.h>

namespace brisalen::updater {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Exactly `width` digits, within [lo, hi].
  Result<int> number(std::string_view component, std::size_t width, int lo, int hi) {
    // Too few characters left is a parse error, not a range error, so "2024-1" fails on the month
    // as unparsable.
    if (pos_ + width > text_.size()) return Error{fmt::format("the '{}' component could not be parsed", component)};
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      char c = text_[pos_ + i];
      if (c < '0' || c > '9') return Error{fmt::format("the '{}' component could not be parsed", component)};
      value = value * 10 + (c - '0');
    }
    pos_ += width;
    if (value < lo || value > hi) return Error{fmt::format("the '{}' component is out of range", component)};
    return value;
  }

  // One of `accepted` at the current position.
  Status literal(std::string_view accepted, std::string_view what) {
    if (pos_ < text_.size() && accepted.find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
      return ok_status();
    }
    return Error{fmt::format("a {} was expected", what)};
  }

  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool at_digit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
  void skip() { ++pos_; }
  bool done() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February has 29 days in leap years: 2000 is one and 1900 is not, since centuries count only
  // when divisible by 400.
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// TRY_NUMBER declares `var` in the calling function and returns its error at once, so later steps
// can dereference it.
#define TRY_NUMBER(var, ...)             \
  auto var = reader.number(__VA_ARGS__); \
  if (!var) return std::move(var).take_error();
#define TRY_STATUS(expr) \
  if (auto s = (expr); !s) return std::move(s).take_error();

}  // namespace

Status check_rfc3339(std::string_view text) {
  Reader reader(text);
  TRY_NUMBER(year, "year", 4, 0, 9999)
  TRY_STATUS(reader.literal("-", "'-' after the year"))
  TRY_NUMBER(month, "month", 2, 1, 12)
  TRY_STATUS(reader.literal("-", "'-' after the month"))
  TRY_NUMBER(day, "day", 2, 1, 31)
  if (*day > days_in_month(*year, *month)) return Error{"the 'day' component is out of range"};
  TRY_STATUS(reader.literal("Tt", "'T' between the date and the time"))
  TRY_NUMBER(hour, "hour", 2, 0, 23)
  TRY_STATUS(reader.literal(":", "':' after the hour"))
  TRY_NUMBER(minute, "minute", 2, 0, 59)
  TRY_STATUS(reader.literal(":", "':' after the minute"))
  TRY_NUMBER(second, "second", 2, 0, 60)
  // A leap second only ends the last minute of a day.
  if (*second == 60 && !(*hour == 23 && *minute == 59)) return Error{"the 'second' component is out of range"};
  // A fraction is optional, but once a '.' appears it needs at least one digit; any number of
  // digits is accepted.
  if (reader.at('.')) {
    reader.skip();
    if (!reader.at_digit()) return Error{"the 'subsecond' component could not be parsed"};
    while (reader.at_digit()) reader.skip();
  }
  if (reader.at('Z') || reader.at('z')) {
    reader.skip();
  } else {
    TRY_STATUS(reader.literal("+-", "UTC offset ('Z', '+' or '-')"))
    TRY_NUMBER(offset_hour, "offset hour", 2, 0, 23)
    TRY_STATUS(reader.literal(":", "':' inside the UTC offset"))
    TRY_NUMBER(offset_minute, "offset minute", 2, 0, 59)
  }
  // Anything after the offset, such as a space, makes the text invalid.
  if (!reader.done()) return Error{"unexpected trailing characters"};
  return ok_status();
}

#undef TRY_NUMBER
#undef TRY_STATUS

}  // namespace brisalen::updater
