#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/LogSink.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

TweenRunner* gCurrent = nullptr;
Ease gDefaultEase = Ease::OutQuad;

// Frame times are sums of float steps, off by a few parts in 10^8; a loop that ends within this
// fraction of its duration from a frame ends on it.
constexpr double kLoopTolerance = 1e-6;
constexpr double kShortWayEnd = 1.0 - kLoopTolerance;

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

// Where a tween stands on its timeline.
struct Progress {
  std::int32_t loop = 0;
  float time = 0.0f;  // linear time through the loop, 0 to 1
  bool complete = false;
};

// Loops played so far, with the fraction of the current one.
inline double Played(const TweenRecord& record) { return record.elapsed * record.inverseDuration; }

Progress FinalProgress(const TweenRecord& record, const TweenControl& control) {
  if (control.loops != Tween::kEndless || control.duration <= 0.0) return {std::max(control.loops, 1) - 1, 1.0f, true};
  // Without an end the tween ends where its current loop ends.
  return {static_cast<std::int32_t>(std::max(0.0, Played(record))), 1.0f, true};
}

Progress ProgressOf(const TweenRecord& record, const TweenControl& control) {
  if (control.duration <= 0.0) return FinalProgress(record, control);
  const double played = Played(record);
  if (control.loops != Tween::kEndless && played + kLoopTolerance >= control.loops) {
    return FinalProgress(record, control);
  }
  const double loop = std::floor(played);
  return {static_cast<std::int32_t>(loop), static_cast<float>(played - loop), false};
}

TweenStep StepOf(const TweenRecord& record, const TweenControl& control, const Progress& progress) {
  const bool back = control.loopType == LoopType::Yoyo && progress.loop % 2 == 1;
  const float linear = back ? 1.0f - progress.time : progress.time;
  const float eased = record.ease == Ease::Custom ? control.extras->curve(linear) : EaseValue(record.ease, linear);
  const float done = control.loopType == LoopType::Incremental ? static_cast<float>(progress.loop) : 0.0f;
  return {done + eased, linear};
}

// A field of floats written in place, as start + change × eased.
inline void WriteField(const TweenRecord& record, int floats, float eased) {
  auto* field = static_cast<float*>(record.target);
  for (int c = 0; c < floats; ++c) field[c] = record.start[c] + record.change[c] * eased;
}

// Ends, completions and kills go the full way anyway; what rules the short way out is a callback
// or a curve of its own on every update.
bool TakesShortWay(const TweenControl& control) {
  const TweenExtras* extras = control.extras.get();
  return control.started && !control.killed && !control.paused && !control.unscaled && control.loops == 1 &&
         control.duration > 0.0 && (extras == nullptr || (!extras->onUpdate && !extras->curve));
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
  record.target = target;
  record.change = end;
  record.inverseDuration = duration > 0.0f ? 1.0 / static_cast<double>(duration) : 0.0;
  record.fieldFloats = kind.fieldFloats;
  record.ease = gDefaultEase;
  TweenControl& control = controls_.emplace_back();
  control.kind = &kind;
  control.duration = std::max(duration, 0.0f);
  control.slot = slot;
  if (owner != nullptr) {
    control.owner = owner->Handle();
    ties_.Tie(control.owner);
  }
  const std::uint32_t serial = NextSerial();
  slots_[slot] = {serial, static_cast<std::uint32_t>(records_.size() - 1)};
  ++activeCount_;
  return Tween(slot, serial);
}

TweenRunner::Entry TweenRunner::Find(const Tween& tween) {
  if (tween.serial_ == 0 || tween.slot_ >= slots_.size()) return {};
  const Slot& slot = slots_[tween.slot_];
  if (slot.serial != tween.serial_ || controls_[slot.index].killed) return {};
  return {&records_[slot.index], &controls_[slot.index]};
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
  ++updating_;
  const double scaled = scaledDelta;
  const double unscaled = unscaledDelta;
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count;) {
    TweenRecord& record = records_[i];
    if (record.shortWay) [[likely]] {
      // Most tweens are in the middle of a plain run: no start, no loop, no callback, no end.
      const std::size_t next = ShortWay(i, count, scaled);
      if (next != i) {
        i = next;
        continue;
      }
      // This one ends now: the full way.
      record.elapsed += scaled;
    } else {
      const TweenControl& control = controls_[i];
      if (control.killed || control.paused) {
        ++i;
        continue;
      }
      record.elapsed += control.unscaled ? unscaled : scaled;
      if (record.elapsed < 0.0) {
        ++i;
        continue;
      }
    }
    Advance(i);
    ++i;
  }
  --updating_;
  Compact();
}

std::size_t TweenRunner::ShortWay(std::size_t first, std::size_t count, double delta) {
  // The run of tweens from `first` on that take the short way with its ease, in one loop with the
  // curve compiled in. It stops before the first one that is not of the run or ends this update.
  return WithEase(records_[first].ease, [&]<Ease kEase>() {
    constexpr std::uint8_t kSingleFloat = ShortWayLane(kEase, true);
    constexpr std::uint8_t kOther = ShortWayLane(kEase, false);
    const std::size_t end = count;  // locals stay in registers across the kinds' calls
    const double step = delta;
    TweenRecord* records = records_.data();
    std::size_t i = first;
    for (; i < end; ++i) {
      TweenRecord& record = records[i];
      const std::uint8_t lane = record.shortWay;
      if (lane != kSingleFloat && lane != kOther) break;
      const double elapsed = record.elapsed + step;
      const double played = elapsed * record.inverseDuration;
      if (played >= kShortWayEnd) break;
      record.elapsed = elapsed;
      const auto time = static_cast<float>(played);
      const float eased = EaseAt<kEase>(time);
      if (lane == kSingleFloat) [[likely]] {
        WriteField(record, 1, eased);
      } else if (record.fieldFloats != 0) {
        WriteField(record, record.fieldFloats, eased);
      } else {
        controls_[i].kind->apply(record, {eased, time});
        records = records_.data();  // what it called may have made tweens
      }
    }
    return i;
  });
}

void TweenRunner::Start(std::size_t index) {
  TweenControl& control = controls_[index];
  if (control.started) return;
  control.started = true;
  control.kind->start(records_[index]);
}

void TweenRunner::Advance(std::size_t index) {
  Start(index);
  const Progress progress = ProgressOf(records_[index], controls_[index]);
  controls_[index].kind->apply(records_[index], StepOf(records_[index], controls_[index], progress));
  // Callbacks may make tweens, which moves the lists: entries are looked up again after them.
  if (controls_[index].extras != nullptr || progress.complete || progress.loop != controls_[index].stepsDone) {
    Notify(index, progress.loop, progress.complete);
  }
  TweenRecord& record = records_[index];
  record.shortWay = TakesShortWay(controls_[index]) ? ShortWayLane(record.ease, record.fieldFloats == 1) : 0;
}

void TweenRunner::Notify(std::size_t index, std::int32_t loop, bool complete) {
  const auto extras = [&]() { return controls_[index].extras.get(); };
  if (extras() != nullptr) Invoke(extras()->onUpdate);
  const std::int32_t steps = complete ? loop + 1 : loop;
  while (!controls_[index].killed && controls_[index].stepsDone < steps) {
    ++controls_[index].stepsDone;
    if (extras() != nullptr) Invoke(extras()->onStepComplete);
  }
  if (!complete || controls_[index].killed) return;
  if (extras() != nullptr) Invoke(extras()->onComplete);
  Finish(index);
}

void TweenRunner::Finish(std::size_t index) {
  TweenControl& control = controls_[index];
  if (control.killed) return;
  control.killed = true;
  records_[index].shortWay = 0;
  --activeCount_;
  ties_.Untie(control.owner);
  ties_.Untie(control.link);
  if (control.extras != nullptr) Invoke(control.extras->onKill);
}

void TweenRunner::KillAt(std::size_t index, bool complete) {
  if (controls_[index].killed) return;
  if (complete) {
    Start(index);
    const Progress final = FinalProgress(records_[index], controls_[index]);
    controls_[index].kind->apply(records_[index], StepOf(records_[index], controls_[index], final));
    if (controls_[index].killed) return;
    controls_[index].stepsDone = final.loop + 1;
    if (TweenExtras* extras = controls_[index].extras.get()) Invoke(extras->onComplete);
  }
  Finish(index);
}

void TweenRunner::From(const Tween& tween) {
  const Entry entry = Find(tween);
  if (!entry) return;
  const TweenKind& kind = *entry.control->kind;
  if (kind.reverse == nullptr || entry.control->started) {
    LogSink::Error(entry.control->started ? "From() on a tween that has started is ignored"
                                          : "This kind of tween cannot play from a value");
    return;
  }
  entry.control->started = true;
  kind.start(*entry.record);
  kind.reverse(*entry.record);
  kind.apply(*entry.record, StepOf(*entry.record, *entry.control, {}));
}

void TweenRunner::Restart(const Tween& tween) {
  const Entry entry = Find(tween);
  if (!entry) return;
  entry.record->elapsed = -entry.control->delay;
  entry.record->shortWay = 0;
  entry.control->stepsDone = 0;
  entry.control->paused = false;
  if (entry.control->started) entry.control->kind->apply(*entry.record, StepOf(*entry.record, *entry.control, {}));
}

void TweenRunner::Kill(const Tween& tween, bool complete) {
  if (const Entry entry = Find(tween)) KillAt(slots_[entry.control->slot].index, complete);
}

void TweenRunner::SetLink(const Tween& tween, const Object& object) {
  const Entry entry = Find(tween);
  if (!entry) return;
  ties_.Untie(entry.control->link);
  entry.control->link = object.Handle();
  ties_.Tie(entry.control->link);
}

void TweenRunner::OnObjectDestroyed(SceneObject& object) { KillLinkedTo(object); }

void TweenRunner::OnComponentDestroyed(Component& component) { KillLinkedTo(component); }

void TweenRunner::KillLinkedTo(const Object& object) {
  const ObjectHandle handle = object.Handle();
  if (!ties_.AnyTiedTo(handle)) return;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const TweenControl& control = controls_[i];
    if (!control.killed && (SameObject(control.owner, handle) || SameObject(control.link, handle))) KillAt(i, false);
  }
}

void TweenRunner::Compact() {
  if (updating_ > 0 || records_.size() == activeCount_) return;
  // What the dead tweens hold is freed after the lists are whole again: its destructors may call in.
  std::vector<std::unique_ptr<TweenExtras>> dropped;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    TweenControl& control = controls_[i];
    if (control.killed) {
      slots_[control.slot].serial = 0;
      freeSlots_.push_back(control.slot);
      if (control.extras) dropped.push_back(std::move(control.extras));
      continue;
    }
    if (kept != i) {
      records_[kept] = records_[i];
      controls_[kept] = std::move(control);
    }
    slots_[controls_[kept].slot].index = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  records_.resize(kept);
  controls_.resize(kept);
}

}  // namespace engine
