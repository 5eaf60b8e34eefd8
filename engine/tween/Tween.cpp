#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

TweenRecord* RecordOf(const Tween& tween) {
  TweenRunner* runner = TweenRunner::CurrentOrNull();
  return runner != nullptr ? runner->Find(tween) : nullptr;
}

}  // namespace

template <class Change>
Tween& Tween::Edit(Change&& change) {
  if (TweenRecord* record = RecordOf(*this)) change(*record);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  return Edit([&](TweenRecord& record) {
    if (ease != Ease::Custom) record.ease = ease;
  });
}

Tween& Tween::SetEase(EaseCurve curve) {
  return Edit([&](TweenRecord& record) {
    if (!curve) return;
    record.Extras().curve = std::move(curve);
    record.ease = Ease::Custom;
  });
}

Tween& Tween::SetDelay(float seconds) {
  return Edit([&](TweenRecord& record) { record.delay = std::max(seconds, 0.0f); });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  return Edit([&](TweenRecord& record) {
    record.loops = loops < 0 ? kEndless : std::max(loops, 1);
    record.loopType = type;
  });
}

Tween& Tween::SetRelative(bool relative) {
  return Edit([&](TweenRecord& record) { record.relative = relative; });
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
  return Edit([&](TweenRecord& record) { record.unscaled = mode == UpdateMode::Unscaled; });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  return Edit([&](TweenRecord& record) { record.Extras().onComplete = std::move(callback); });
}

Tween& Tween::OnKill(std::function<void()> callback) {
  return Edit([&](TweenRecord& record) { record.Extras().onKill = std::move(callback); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  return Edit([&](TweenRecord& record) { record.Extras().onUpdate = std::move(callback); });
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  return Edit([&](TweenRecord& record) { record.Extras().onStepComplete = std::move(callback); });
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
  return Edit([&](TweenRecord& record) { record.Extras().onWaypoint = std::move(callback); });
}

void Tween::Pause() const { SetPaused(true); }

void Tween::Play() const { SetPaused(false); }

void Tween::SetPaused(bool paused) const {
  if (TweenRecord* record = RecordOf(*this)) record->paused = paused;
}

void Tween::Restart() const {
  if (TweenRunner* runner = TweenRunner::CurrentOrNull()) runner->Restart(*this);
}

void Tween::Kill(bool complete) const {
  if (TweenRunner* runner = TweenRunner::CurrentOrNull()) runner->Kill(*this, complete);
}

bool Tween::IsActive() const { return RecordOf(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* record = RecordOf(*this);
  return record != nullptr && !record->paused;
}

float Tween::Elapsed() const {
  const TweenRecord* record = RecordOf(*this);
  if (record == nullptr) return 0.0f;
  const double played = std::max(0.0, record->elapsed - record->delay);
  const double total = record->loops == kEndless ? played : static_cast<double>(record->duration) * record->loops;
  return static_cast<float>(std::min(played, total));
}

float Tween::Duration() const {
  const TweenRecord* record = RecordOf(*this);
  return record != nullptr ? record->duration : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenRecord* record = RecordOf(*this);
  return record != nullptr ? record->stepsDone : 0;
}

}  // namespace engine
