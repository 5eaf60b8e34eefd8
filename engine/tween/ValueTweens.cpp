// Tweens of values: through a getter and a setter, in a field, and fades of a colour's alpha.

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Deriving from TweenPayload lets the tween's extras own both functions, so they live as long as
// the tween keeps its payload.
template <class T>
struct Accessors final : TweenPayload {
  Accessors(std::function<T()> get, std::function<void(T)> set) : getter(std::move(get)), setter(std::move(set)) {}
  std::function<T()> getter;
  std::function<void(T)> setter;
};

// The cast is unchecked: T must be the type the target was made with. This holds because each kind
// is passed to Create together with a target of its own type.
template <class T>
Accessors<T>& AccessorsOf(const TweenRecord& record) {
  return *static_cast<Accessors<T>*>(record.target);
}

// The record only points at the field and doesn't own it, so the field has to stay in place for as
// long as the tween runs.
template <class T>
T& FieldOf(const TweenRecord& record) {
  return *static_cast<T*>(record.target);
}

// The last member counts the floats in T, such as 1 for a float and 2 for a Vec2. The accessor
// kinds leave it at its default.
template <class T>
constexpr TweenKind kFieldKind{
    // The field is read when the tween starts, not when it is made, so a value set in between
    // becomes the start.
    [](TweenRecord& record) { StartLinear(record, TweenChannels<T>::Pack(FieldOf<T>(record))); },
    [](TweenRecord& record, TweenStep step) {
      FieldOf<T>(record) = TweenChannels<T>::Unpack(LinearValue(record, step.amount));
    },
    &ReverseLinear,
    static_cast<std::uint8_t>(sizeof(T) / sizeof(float))};

template <class T>
constexpr TweenKind kAccessorKind{
    [](TweenRecord& record) { StartLinear(record, TweenChannels<T>::Pack(AccessorsOf<T>(record).getter())); },
    [](TweenRecord& record, TweenStep step) {
      AccessorsOf<T>(record).setter(TweenChannels<T>::Unpack(LinearValue(record, step.amount)));
    },
    &ReverseLinear};

// Quaternions need their own kind: blending the four channels in a straight line would neither
// keep unit length nor turn at an even rate.
template <>
constexpr TweenKind kAccessorKind<Quat>{
    [](TweenRecord& record) {
      const Quat from = AccessorsOf<Quat>(record).getter();
      // Copied out first, since StartRotation overwrites `change` with the rotation vector.
      const Quat given = UnpackRotation(record.change);
      // A relative end is applied after the start rotation: from 30 degrees about z, a given 90
      // about z ends at 120.
      StartRotation(record, from, record.relative ? given * from : given);
    },
    [](TweenRecord& record, TweenStep step) {
      AccessorsOf<Quat>(record).setter(RotationValue(record, step.amount));
    },
    &ReverseRotation};

// Fades keep the alpha in the x channels and read the colour back on every update.
constexpr TweenKind kFadeKind{
    [](TweenRecord& record) { StartLinear(record, Vec4(AccessorsOf<Color>(record).getter().a, 0.0f, 0.0f, 0.0f)); },
    [](TweenRecord& record, TweenStep step) {
      const Accessors<Color>& accessors = AccessorsOf<Color>(record);
      // From alpha 1 to 0, an amount of 0.25 gives 0.75.
      const float alpha = LinearValue(record, step.amount).x;
      accessors.setter(accessors.getter().WithAlpha(alpha));
    },
    &ReverseLinear};

// The target is the whole colour, but only its alpha is written, so the other channels need no
// reading back.
constexpr TweenKind kFadeFieldKind{
    [](TweenRecord& record) { StartLinear(record, Vec4(FieldOf<Color>(record).a, 0.0f, 0.0f, 0.0f)); },
    [](TweenRecord& record, TweenStep step) { FieldOf<Color>(record).a = LinearValue(record, step.amount).x; },
    &ReverseLinear};

// The accessors live in the tween's extras; the record's target points straight at them.
template <class T>
Tween AccessorTween(const TweenKind& kind, std::function<T()> getter, std::function<void(T)> setter, const Vec4& end,
                    float duration) {
  auto accessors = std::make_unique<Accessors<T>>(std::move(getter), std::move(setter));
  // Taken before the move further down empties `accessors`. Moving a unique_ptr leaves the object
  // where it is, so the address stays right.
  Accessors<T>* target = accessors.get();
  TweenRunner& runner = TweenRunner::Current();
  const Tween tween = runner.Create(kind, target, nullptr, end, duration);
  // Without this hand-over the accessors would be freed on return and the record's target would
  // dangle. The found entry is used at once because it is valid only until the next tween is made.
  runner.Find(tween).control->Extras().payload = std::move(accessors);
  return tween;
}

template <class T>
Vec4 EndChannels(const T& end) {
  // TweenChannels has no Quat version, so the branch must be chosen at compile time; a plain `if`
  // would not build for Quat.
  if constexpr (std::is_same_v<T, Quat>) {
    return PackRotation(end);
  } else {
    return TweenChannels<T>::Pack(end);
  }
}

}  // namespace

namespace Tweens {

// T is deduced from `end` alone, since type_identity_t keeps the two functions out of deduction.
// Lambdas can therefore be passed directly, and an end of 5.0f makes a float tween.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
  return AccessorTween<T>(kAccessorKind<T>, std::move(getter), std::move(setter), EndChannels(end), duration);
}

// The template's body is in this source file, so other files can link only against the types
// listed here. A new type needs its line here and its own channels.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween To<Quat>(std::function<Quat()>, std::function<void(Quat)>, Quat, float);
template Tween To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// T is deduced from the field and the end, which must agree: a float field with the integer end 1
// does not compile. The field's address is kept, so an element of a vector that may grow is a poor
// target.
template <class T>
Tween To(T& field, T end, float duration) {
  return TweenRunner::Current().Create(kFieldKind<T>, &field, nullptr, TweenChannels<T>::Pack(end), duration);
}

// Quat is absent because the field kind packs through TweenChannels, which has no version for it.
template Tween To<float>(float&, float, float);
template Tween To<Vec2>(Vec2&, Vec2, float);
template Tween To<Vec3>(Vec3&, Vec3, float);
template Tween To<Color>(Color&, Color, float);

// The end alpha goes in the x channel, where the fade kinds put the start.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
  return AccessorTween<Color>(kFadeKind, std::move(getter), std::move(setter), Vec4(alpha, 0.0f, 0.0f, 0.0f),
                              duration);
}

Tween Fade(Color& field, float alpha, float duration) {
  return TweenRunner::Current().Create(kFadeFieldKind, &field, nullptr, Vec4(alpha, 0.0f, 0.0f, 0.0f), duration);
}

}  // namespace Tweens
}  // namespace engine
