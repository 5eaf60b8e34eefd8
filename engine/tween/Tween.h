#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Enum.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

// How a tween with several loops goes on after each one: from the start again, back and forth,
// or onwards from where the last loop ended (each loop adds the whole change once more).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
IRONCOURSE_ENUM(LoopType, Restart, Yoyo, Incremental)

// Which clock a tween runs on: scaled game time (the default) or unscaled time.
enum class UpdateMode : std::uint8_t { Scaled, Unscaled };
IRONCOURSE_ENUM(UpdateMode, Scaled, Unscaled)

// A handle to a tween made by one of the Tweens:: calls. A tween plays from its creation: after
// its delay it takes its start values (so a move starts from wherever the object is by then),
// then it runs for its duration once per loop, and when its last loop ends it completes and is
// killed. The options below are chainable and apply before the tween's next update:
//
//   _move = engine::Tweens::To(_speed, 0.0f, 0.5f).SetLink(Owner()).OnComplete([this] { Stop(); });
//
// An empty handle, or the handle of a tween that is gone, does nothing and reads as inactive.
class Tween {
 public:
  static constexpr int kEndless = -1;

  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseCurve curve);
  Tween& SetDelay(float seconds);
  // `loops` plays (kEndless for no end); each loop lasts the tween's duration.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The given end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given value to the current one: the target jumps to the given value at once.
  Tween& From();
  // The tween dies (its kill callback runs) when `object` is destroyed; already gone, at once.
  Tween& SetLink(const Object& object);
  Tween& SetUpdateMode(UpdateMode mode);

  Tween& OnComplete(std::function<void()> callback);
  // Runs whenever the tween dies: killed, linked object destroyed, or after its completion.
  Tween& OnKill(std::function<void()> callback);
  // After each update that changed the target.
  Tween& OnUpdate(std::function<void()> callback);
  // At the end of each loop, the last one included.
  Tween& OnStepComplete(std::function<void()> callback);
  // Path tweens: the index of each path point reached (0 is the start).
  Tween& OnWaypoint(std::function<void(int)> callback);

  void Pause() const;
  void Play() const;
  // Back to the start values, delay included, and playing.
  void Restart() const;
  // With `complete`, the target first jumps to its end value and the complete callback runs.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

  // Neither killed nor finished.
  bool IsActive() const;
  // Active and not paused (a tween in its delay is playing).
  bool IsPlaying() const;
  // Seconds played, delay excluded, loops included.
  float Elapsed() const;
  float Duration() const;
  int CompletedLoops() const;

 private:
  friend class TweenRunner;
  Tween(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}
  template <class Change>
  Tween& Edit(Change&& change);
  void SetPaused(bool paused) const;

  std::uint32_t slot_ = 0;
  std::uint32_t serial_ = 0;
};

}  // namespace engine
