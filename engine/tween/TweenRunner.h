#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

  // A new tween of `kind` on `target` (which dies with `owner`, if given); `end` is the end value
  // as given, in the kind's channels.
  Tween Create(const TweenKind& kind, void* target, const Object* owner, const Vec4& end, float duration);
  // The record of an active tween, or nullptr. Valid until the next tween is created.
  TweenRecord* Find(const Tween& tween);
  const TweenRecord* Find(const Tween& tween) const;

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
  struct Progress {
    std::int32_t loop = 0;
    float time = 0.0f;  // linear time through the loop
    bool complete = false;
  };

  void Advance(std::size_t index);
  void Notify(std::size_t index, const Progress& progress);
  void Finish(std::size_t index);
  void KillAt(std::size_t index, bool complete);
  void KillLinkedTo(const Object& object);
  void Compact();
  static Progress ProgressOf(const TweenRecord& record);
  static Progress FinalProgress(const TweenRecord& record);
  static TweenStep StepOf(const TweenRecord& record, const Progress& progress);

  std::vector<TweenRecord> records_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t activeCount_ = 0;
  int updating_ = 0;
};

}  // namespace engine
