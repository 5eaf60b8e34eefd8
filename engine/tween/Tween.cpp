/*
 * Turns calls on a tween handle into lookups and changes in the current runner. Each call finds
 * the tween by slot and serial, and without a runner or a live tween it changes nothing and reads
 * as zero or false. Options that set plain values go through Edit(), while calls that need the
 * tween's kind, object ties or death callbacks are handed to the runner.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// The entry points into the runner's lists, which move when tweens are made, so it is looked up
// afresh for each call.
TweenRunner::Entry EntryOf(const Tween& tween) {
  TweenRunner* runner = TweenRunner::CurrentOrNull();
  return runner != nullptr ? runner->Find(tween) : TweenRunner::Entry{};
}

}  // namespace

// Every change sends the tween through the runner's full update once, which decides anew
// whether it may take the short way.
template <class Change>
Tween& Tween::Edit(Change&& change) {
  if (const TweenRunner::Entry entry = EntryOf(*this)) {
    change(*entry.record, *entry.control);
    // The runner tests shortWay before it looks at the control, so a new clock or loop count would
    // go unseen while it stayed set.
    entry.record->shortWay = 0;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  return Edit([&](TweenRecord& record, TweenControl&) {
    // Custom needs a curve to call, and this overload brings none.
    if (ease != Ease::Custom) record.ease = ease;
  });
}

Tween& Tween::SetEase(EaseCurve curve) {
  return Edit([&](TweenRecord& record, TweenControl& control) {
    if (!curve) return;
    control.Extras().curve = std::move(curve);
    record.ease = Ease::Custom;
  });
}

Tween& Tween::SetDelay(float seconds) {
  return Edit([&](TweenRecord& record, TweenControl& control) {
    // From() marks the tween as started, so a delay has to be set before it.
    if (control.started) return;
    // Swapping the delays keeps the time already waited: 0.5 s into a 2 s delay elapsed is -1.5,
    // and a new delay of 3 s makes it -2.5.
    record.elapsed += control.delay;
    control.delay = std::max(seconds, 0.0f);
    record.elapsed -= control.delay;
  });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  return Edit([&](TweenRecord&, TweenControl& control) {
    control.loops = loops < 0 ? kEndless : std::max(loops, 1);
    control.loopType = type;
  });
}

Tween& Tween::SetRelative(bool relative) {
  return Edit([&](TweenRecord& record, TweenControl&) { record.relative = relative; });
}

Tween& Tween::From() {
  if (TweenRunner* runner = TweenRunner::CurrentOrNull()) runner->From(*this);
  return *this;
}

Tween& Tween::SetLink(const Object& object) {
  if (TweenRunner* runner = TweenRunner::CurrentOrNull()) runner->SetLink(*this, object);
  return *this;
}

Tween& Tween::SetUpdateMode(UpdateMode mode) {
  return Edit([&](TweenRecord&, TweenControl& control) { control.unscaled = mode == UpdateMode::Unscaled; });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  return Edit([&](TweenRecord&, TweenControl& control) { control.Extras().onComplete = std::move(callback); });
}

Tween& Tween::OnKill(std::function<void()> callback) {
  return Edit([&](TweenRecord&, TweenControl& control) { control.Extras().onKill = std::move(callback); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  return Edit([&](TweenRecord&, TweenControl& control) { control.Extras().onUpdate = std::move(callback); });
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  return Edit([&](TweenRecord&, TweenControl& control) { control.Extras().onStepComplete = std::move(callback); });
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
  return Edit([&](TweenRecord&, TweenControl& control) { control.Extras().onWaypoint = std::move(callback); });
}

void Tween::Pause() const { SetPaused(true); }

void Tween::Play() const { SetPaused(false); }

void Tween::SetPaused(bool paused) const {
  if (const TweenRunner::Entry entry = EntryOf(*this)) {
    entry.control->paused = paused;
    entry.record->shortWay = 0;
  }
}

void Tween::Restart() const {
  if (TweenRunner* runner = TweenRunner::CurrentOrNull()) runner->Restart(*this);
}

void Tween::Kill(bool complete) const {
  if (TweenRunner* runner = TweenRunner::CurrentOrNull()) runner->Kill(*this, complete);
}

// Still true when the complete callback begins, but false in the kill callback, since the killed
// flag is set first.
bool Tween::IsActive() const { return static_cast<bool>(EntryOf(*this)); }

bool Tween::IsPlaying() const {
  const TweenRunner::Entry entry = EntryOf(*this);
  return entry && !entry.control->paused;
}

float Tween::Elapsed() const {
  const TweenRunner::Entry entry = EntryOf(*this);
  if (!entry) return 0.0f;
  const double played = std::max(0.0, entry.record->elapsed);
  const TweenControl& control = *entry.control;
  // The last update may overshoot: with 3 loops of 0.5 s, an elapsed of 1.52 reads as 1.5. An
  // endless tween has no total to cap it.
  const double total = control.loops == kEndless ? played : control.duration * control.loops;
  return static_cast<float>(std::min(played, total));
}

float Tween::Duration() const {
  const TweenRunner::Entry entry = EntryOf(*this);
  return entry ? static_cast<float>(entry.control->duration) : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenRunner::Entry entry = EntryOf(*this);
  return entry ? entry.control->stepsDone : 0;
}

}  // namespace engine
