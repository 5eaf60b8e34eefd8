#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/TiesPerObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Holds and updates every tween of the game. One exists at a time (the tween module's); the
// Tweens:: calls and the Tween handles go to it.
//
// Tweens are updated once a frame, in creation order, each on its clock. A tween made during an
// update has its first update in the next one. Kills are safe at any time, callbacks included:
// a killed tween leaves the list at the end of the update. The runner hears object destruction
// from the scene runtime and kills the tweens that animate or are linked to what goes.
class TweenRunner final : public SceneObserver {
 public:
  TweenRunner();
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  static TweenRunner& Current();
  static TweenRunner* CurrentOrNull();

  // An active tween's two parts; both null for a tween that is gone. Valid until the next tween
  // is made.
  struct Entry {
    TweenRecord* record = nullptr;
    TweenControl* control = nullptr;
    explicit operator bool() const { return record != nullptr; }
  };

  // A new tween of `kind` on `target` (which dies with `owner`, if given); `end` is the end value
  // as given, in the kind's channels.
  Tween Create(const TweenKind& kind, void* target, const Object* owner, const Vec4& end, float duration);
  Entry Find(const Tween& tween);

  void Update(float scaledDelta, float unscaledDelta);
  std::size_t ActiveCount() const { return activeCount_; }

  void From(const Tween& tween);
  void Restart(const Tween& tween);
  void Kill(const Tween& tween, bool complete);
  void SetLink(const Tween& tween, const Object& object);

  void OnObjectDestroyed(SceneObject& object) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  struct Slot {
    std::uint32_t serial = 0;
    std::uint32_t index = 0;
  };
  std::size_t ShortWay(std::size_t first, std::size_t count, double delta);
  void Start(std::size_t index);
  void Advance(std::size_t index);
  void Notify(std::size_t index, std::int32_t loop, bool complete);
  void Finish(std::size_t index);
  void KillAt(std::size_t index, bool complete);
  void KillLinkedTo(const Object& object);
  void Compact();

  // Two lists side by side, in creation order: a tween's values and its control share an index.
  std::vector<TweenRecord> records_;
  std::vector<TweenControl> controls_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  // Live tweens by the object they die with (owner or link).
  TiesPerObject ties_;
  std::size_t activeCount_ = 0;
  int updating_ = 0;
};

}  // namespace engine
