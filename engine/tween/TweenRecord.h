#pragma once

// The inside of a tween, shared by the runner and the kinds of tweens (not for game code).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenRecord;

// Where a tween stands in one update.
struct TweenStep {
  // Eased progress: 0 at the start, 1 at the end of a loop; incremental loops add the loops done.
  float amount = 0.0f;
  // Linear time through the current loop, 0 to 1 (running back on a yoyo's way back).
  float linear = 0.0f;
};

// What a tween animates, as functions over its record. `start` takes the start values from the
// target (the record's `change` holds the end value as given until then) and turns `change`
// into the change from start to end; `apply` writes the value of a step; `reverse` swaps start
// and end for From() (nullptr: the kind cannot play "from").
struct TweenKind {
  void (*start)(TweenRecord& record);
  void (*apply)(TweenRecord& record, const TweenStep& step);
  void (*reverse)(TweenRecord& record);
};

// Data a kind needs beyond the record's two vectors (accessors, path points, shake offsets).
struct TweenPayload {
  virtual ~TweenPayload() = default;
};

// The rarely used part of a tween, allocated only when one of its parts is set.
struct TweenExtras {
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void(int)> onWaypoint;
  EaseCurve curve;
  std::unique_ptr<TweenPayload> payload;
};

struct TweenRecord {
  Vec4 start{0.0f};
  Vec4 change{0.0f};
  void* target = nullptr;
  const TweenKind* kind = nullptr;
  double elapsed = 0.0;  // delay included
  float duration = 0.0f;
  float delay = 0.0f;
  std::int32_t loops = 1;  // Tween::kEndless for no end
  std::int32_t stepsDone = 0;
  std::uint32_t serial = 0;
  std::uint32_t slot = 0;
  ObjectHandle owner{};  // the animated object: the tween dies with it
  ObjectHandle link{};
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool relative = false;
  bool unscaled = false;
  std::unique_ptr<TweenExtras> extras;

  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }
  template <class P>
  P& Payload() const {
    return static_cast<P&>(*extras->payload);
  }
};

// Runs a tween's callback with an index (a waypoint's), reporting an error it throws.
void RunTweenCallback(const std::function<void(int)>& callback, int value);

}  // namespace engine
