#include "engine/tween/TweenRunner.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/LogSink.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

TweenRunner* gCurrent = nullptr;
Ease gDefaultEase = Ease::OutQuad;

// Frame times are sums of float steps; a tween that ends within this of a frame ends on it.
constexpr double kTimeTolerance = 1e-6;

// Serials are unique over the whole run, so a handle never names a tween of a later runner.
std::uint32_t NextSerial() {
  static std::uint32_t next = 0;
  if (++next == 0) ++next;
  return next;
}

bool SameObject(const ObjectHandle& a, const ObjectHandle& b) {
  return a.slot != 0 && a.slot == b.slot && a.generation == b.generation;
}

// Callbacks run from a copy, since one may replace itself; one that throws is reported.
template <class... Args>
void Invoke(std::function<void(Args...)> callback, Args... args) {
  if (!callback) return;
  try {
    callback(args...);
  } catch (const std::exception& error) {
    LogSink::Error(std::string("A tween callback failed: ") + error.what());
  } catch (...) {
    LogSink::Error("A tween callback failed with an unknown exception");
  }
}

}  // namespace

void RunTweenCallback(const std::function<void(int)>& callback, int value) { Invoke(callback, value); }

namespace Tweens {

Ease DefaultEase() { return gDefaultEase; }

void SetDefaultEase(Ease ease) {
  if (ease == Ease::Custom) {
    LogSink::Error("The default ease must be one of the standard curves");
    return;
  }
  gDefaultEase = ease;
}

std::size_t ActiveCount() {
  const TweenRunner* runner = TweenRunner::CurrentOrNull();
  return runner != nullptr ? runner->ActiveCount() : 0;
}

}  // namespace Tweens

TweenRunner::TweenRunner() {
  if (gCurrent != nullptr) throw std::logic_error("only one tween runner may exist at a time");
  gCurrent = this;
  gDefaultEase = Ease::OutQuad;
  if (SceneRuntime* scenes = SceneRuntime::CurrentOrNull()) scenes->AddObserver(*this);
}

TweenRunner::~TweenRunner() {
  // The game's objects are gone by now: the tweens left go without their callbacks.
  if (SceneRuntime* scenes = SceneRuntime::CurrentOrNull()) scenes->RemoveObserver(*this);
  gCurrent = nullptr;
}

TweenRunner& TweenRunner::Current() {
  if (gCurrent == nullptr) throw std::logic_error("no tween runner is running");
  return *gCurrent;
}

TweenRunner* TweenRunner::CurrentOrNull() { return gCurrent; }

Tween TweenRunner::Create(const TweenKind& kind, void* target, const Object* owner, const Vec4& end, float duration) {
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  TweenRecord& record = records_.emplace_back();
  record.kind = &kind;
  record.target = target;
  record.change = end;
  record.duration = duration;
  record.ease = gDefaultEase;
  record.serial = NextSerial();
  record.slot = slot;
  if (owner != nullptr) record.owner = owner->Handle();
  slots_[slot] = {record.serial, static_cast<std::uint32_t>(records_.size() - 1)};
  ++activeCount_;
  return Tween(slot, record.serial);
}

TweenRecord* TweenRunner::Find(const Tween& tween) {
  return const_cast<TweenRecord*>(std::as_const(*this).Find(tween));
}

const TweenRecord* TweenRunner::Find(const Tween& tween) const {
  if (tween.serial_ == 0 || tween.slot_ >= slots_.size()) return nullptr;
  const Slot& slot = slots_[tween.slot_];
  if (slot.serial != tween.serial_) return nullptr;
  const TweenRecord& record = records_[slot.index];
  return record.killed ? nullptr : &record;
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
  ++updating_;
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& record = records_[i];
    if (record.killed || record.paused) continue;
    record.elapsed += record.unscaled ? unscaledDelta : scaledDelta;
    if (record.elapsed >= record.delay) Advance(i);
  }
  --updating_;
  Compact();
}

void TweenRunner::Advance(std::size_t index) {
  TweenRecord& record = records_[index];
  if (!record.started) {
    record.started = true;
    record.kind->start(record);
  }
  const Progress progress = ProgressOf(record);
  record.kind->apply(record, StepOf(record, progress));
  // A path's waypoint callbacks may have made tweens: the record is looked up again.
  const TweenRecord& applied = records_[index];
  if (applied.extras == nullptr && !progress.complete && progress.loop == applied.stepsDone) return;
  Notify(index, progress);
}

void TweenRunner::Notify(std::size_t index, const Progress& progress) {
  const auto extras = [&]() { return records_[index].extras.get(); };
  if (extras() != nullptr) Invoke(extras()->onUpdate);
  const std::int32_t steps = progress.complete ? progress.loop + 1 : progress.loop;
  while (!records_[index].killed && records_[index].stepsDone < steps) {
    ++records_[index].stepsDone;
    if (extras() != nullptr) Invoke(extras()->onStepComplete);
  }
  if (!progress.complete || records_[index].killed) return;
  if (extras() != nullptr) Invoke(extras()->onComplete);
  Finish(index);
}

void TweenRunner::Finish(std::size_t index) {
  TweenRecord& record = records_[index];
  if (record.killed) return;
  record.killed = true;
  --activeCount_;
  if (record.extras != nullptr) Invoke(record.extras->onKill);
}

void TweenRunner::KillAt(std::size_t index, bool complete) {
  if (records_[index].killed) return;
  if (complete) {
    TweenRecord& record = records_[index];
    if (!record.started) {
      record.started = true;
      record.kind->start(record);
    }
    const Progress final = FinalProgress(record);
    record.kind->apply(record, StepOf(record, final));
    if (records_[index].killed) return;
    records_[index].stepsDone = final.loop + 1;
    if (TweenExtras* extras = records_[index].extras.get()) Invoke(extras->onComplete);
  }
  Finish(index);
}

void TweenRunner::From(const Tween& tween) {
  TweenRecord* record = Find(tween);
  if (record == nullptr) return;
  if (record->kind->reverse == nullptr || record->started) {
    LogSink::Error(record->started ? "From() on a tween that has started is ignored"
                                   : "This kind of tween cannot play from a value");
    return;
  }
  record->started = true;
  record->kind->start(*record);
  record->kind->reverse(*record);
  record->kind->apply(*record, StepOf(*record, {}));
}

void TweenRunner::Restart(const Tween& tween) {
  TweenRecord* record = Find(tween);
  if (record == nullptr) return;
  record->elapsed = 0.0;
  record->stepsDone = 0;
  record->paused = false;
  if (record->started) record->kind->apply(*record, StepOf(*record, {}));
}

void TweenRunner::Kill(const Tween& tween, bool complete) {
  if (const TweenRecord* record = Find(tween)) KillAt(slots_[record->slot].index, complete);
}

void TweenRunner::SetLink(const Tween& tween, const Object& object) {
  if (TweenRecord* record = Find(tween)) record->link = object.Handle();
}

void TweenRunner::OnObjectDestroyed(SceneObject& object) { KillLinkedTo(object); }

void TweenRunner::OnComponentDestroyed(Component& component) { KillLinkedTo(component); }

void TweenRunner::KillLinkedTo(const Object& object) {
  const ObjectHandle handle = object.Handle();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const TweenRecord& record = records_[i];
    if (!record.killed && (SameObject(record.owner, handle) || SameObject(record.link, handle))) KillAt(i, false);
  }
}

void TweenRunner::Compact() {
  if (updating_ > 0 || records_.size() == activeCount_) return;
  // What the dead tweens hold is freed after the list is whole again: its destructors may call in.
  std::vector<std::unique_ptr<TweenExtras>> dropped;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& record = records_[i];
    if (record.killed) {
      slots_[record.slot].serial = 0;
      freeSlots_.push_back(record.slot);
      if (record.extras) dropped.push_back(std::move(record.extras));
      continue;
    }
    if (kept != i) records_[kept] = std::move(record);
    slots_[records_[kept].slot].index = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  records_.resize(kept);
}

TweenRunner::Progress TweenRunner::ProgressOf(const TweenRecord& record) {
  const double position = std::max(0.0, record.elapsed - record.delay);
  if (record.duration <= 0.0f) return FinalProgress(record);
  const double duration = record.duration;
  if (record.loops != Tween::kEndless && position + kTimeTolerance >= duration * record.loops) {
    return FinalProgress(record);
  }
  const double loop = std::floor(position / duration);
  return {static_cast<std::int32_t>(loop), static_cast<float>((position - loop * duration) / duration), false};
}

TweenRunner::Progress TweenRunner::FinalProgress(const TweenRecord& record) {
  if (record.loops != Tween::kEndless && record.duration > 0.0f) return {record.loops - 1, 1.0f, true};
  // Without an end (or without a duration) the tween ends where its current loop ends.
  const double position = std::max(0.0, record.elapsed - record.delay);
  const double loop = record.duration > 0.0f ? std::floor(position / record.duration) : 0.0;
  return {static_cast<std::int32_t>(loop), 1.0f, true};
}

TweenStep TweenRunner::StepOf(const TweenRecord& record, const Progress& progress) {
  const bool back = record.loopType == LoopType::Yoyo && progress.loop % 2 == 1;
  const float linear = back ? 1.0f - progress.time : progress.time;
  const float eased = record.ease == Ease::Custom ? record.extras->curve(linear) : EaseValue(record.ease, linear);
  const float done = record.loopType == LoopType::Incremental ? static_cast<float>(progress.loop) : 0.0f;
  return {done + eased, linear};
}

}  // namespace engine
