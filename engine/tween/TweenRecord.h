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
// and end for From() (nullptr: the kind cannot play "from"). A kind whose target is a plain field
// of floats, written as start + change × amount, gives their number in `fieldFloats`: the runner
// then writes them itself on its short way, without calling `apply`.
struct TweenKind {
  void (*start)(TweenRecord& record);
  void (*apply)(TweenRecord& record, TweenStep step);
  void (*reverse)(TweenRecord& record);
  std::uint8_t fieldFloats = 0;
};

// Data a kind needs beyond the record's two vectors (accessors, path points, shake offsets). The
// record's target then points at it.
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

// The values of a tween: what its kind reads and writes, and what the runner's short way reads,
// in one cache line. The runner keeps them apart from the tween's control (below), so that an
// update of many tweens goes through memory at one line per tween.
struct alignas(64) TweenRecord {
  Vec4 start{0.0f};
  Vec4 change{0.0f};
  void* target = nullptr;
  double elapsed = 0.0;          // seconds played, counted from the end of the delay (negative before)
  double inverseDuration = 0.0;  // 0 for a tween without duration
  // Started, playing, single loop on scaled time, no update callback or curve of its own: the
  // runner's short way, as the lane of its ease and target (ShortWayLane; 0: the full way), so
  // that one compare tells whether the next tween joins a run. Anything that changes a tween
  // clears it; the runner's full update sets it again when it holds.
  std::uint8_t shortWay = 0;
  Ease ease = Ease::OutQuad;
  std::uint8_t fieldFloats = 0;  // the kind's
  bool relative = false;
};
static_assert(sizeof(TweenRecord) == 64, "a tween's values fill one cache line");

// Short-way lanes: per ease, one for a single float field (the commonest) and one for the rest.
constexpr std::uint8_t ShortWayLane(Ease ease, bool singleFloat) {
  return static_cast<std::uint8_t>(1 + 2 * static_cast<int>(ease) + (singleFloat ? 0 : 1));
}

// The rest of a tween: its kind, timeline, state, callbacks and what it dies with.
struct TweenControl {
  const TweenKind* kind = nullptr;
  std::unique_ptr<TweenExtras> extras;
  double duration = 0.0;
  double delay = 0.0;
  std::int32_t loops = 1;  // Tween::kEndless for no end
  std::int32_t stepsDone = 0;
  std::uint32_t slot = 0;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool unscaled = false;
  ObjectHandle owner{};  // the animated object: the tween dies with it
  ObjectHandle link{};

  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }
};

// Runs a tween's callback with an index (a waypoint's), reporting an error it throws.
void RunTweenCallback(const std::function<void(int)>& callback, int value);

}  // namespace engine
