#pragma once

#include <type_traits>

#include "engine/core/Codec.h"

namespace engine {

// A number setting that only makes sense above zero (a flight length, a magazine size): data
// that gives 0 or less is refused while it loads, naming the field, instead of dividing by zero or
// leaving a weapon dead at run time. Until data sets it, it holds 0, which counts as empty, so the
// field can be required (`type.RequiredField("_distance", &Missile::_distance)`). It reads and
// converts like the number itself.
template <class T>
requires std::is_arithmetic_v<T>
class Positive {
 public:
  constexpr Positive() = default;
  // Code may set any value (a test, a default); only data is checked.
  constexpr Positive(T value) : value_(value) {}  // NOLINT(google-explicit-constructor): reads as the number

  constexpr operator T() const { return value_; }  // NOLINT(google-explicit-constructor)
  constexpr T Value() const { return value_; }
  constexpr bool IsSet() const { return value_ > T{}; }

 private:
  T value_{};
};

template <class T>
struct Codec<Positive<T>> : PlainCopy<Positive<T>> {
  static void Read(Positive<T>& value, const Json& json, ReadContext& context) {
    T number{};
    Codec<T>::Read(number, json, context);
    if (!(number > T{})) context.Fail("must be greater than 0, got " + json.dump());
    value = Positive<T>(number);
  }
  static Json Write(const Positive<T>& value) { return Codec<T>::Write(value.Value()); }
  static bool IsEmpty(const Positive<T>& value) { return !value.IsSet(); }
  static Json Schema() { return Json{{"positive", ValueSchemaOf<T>()}}; }
};

}  // namespace engine
