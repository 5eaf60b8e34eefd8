/*
 * Turns each kill event into one message that is chosen, placed and then moved by a tween.
 * OnEnemyKilled raises the kill count, DisplayCombo picks and shows the message, and a routine
 * restarted on each kill clears the count once comboDelay passes without another. The tween owns
 * the message's end: when it completes or is killed, its callback destroys the object.
 */
#include "game/hints/ComboSystem.h"

#include <limits>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/hints/DestroyShown.h"
#include "game/level/LevelParent.h"

namespace Brenvik {
namespace {

// Puts the rising part of a screen-space message on the screen point of a world position. A point
// behind the camera (or no camera) leaves it where its template puts it.
void PlaceOnScreen(engine::Transform& part, const engine::Vec3& world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0.0f) return;
  // Only x and y come from the screen point: its z is the distance from the camera, so the part
  // keeps its own z.
  part.SetPosition(engine::Vec3(screen.x, screen.y, part.Position().z));
}

template <class List>
void RequireAnEntry(engine::ReadContext& context, const char* field, const List& list) {
  if (!list.empty()) return;
  const engine::FieldScope scope(context, field);
  context.ReportProblem("needs at least one entry: the choice of a message falls back on entry 0");
}

}  // namespace

template <class Entry>
void ComboSystem::Message::DescribeMessage(engine::TypeBuilder<Entry>& type) {
  type.RequiredField("messageTemplate", static_cast<AnimatedTemplate Entry::*>(&Message::messageTemplate))
      .Field("heightIncrease", static_cast<float Entry::*>(&Message::heightIncrease))
      .Field("height", static_cast<float Entry::*>(&Message::height));
}

void ComboSystem::ComboMessage::Describe(engine::TypeBuilder<ComboMessage>& type) { DescribeMessage(type); }

void ComboSystem::NonComboMessage::Describe(engine::TypeBuilder<NonComboMessage>& type) {
  DescribeMessage(type);
  type.Field("lastKillTime", &NonComboMessage::lastKillTime);
}

void ComboSystem::Describe(engine::TypeBuilder<ComboSystem>& type) {
  type.Field("comboMessages", &ComboSystem::comboMessages)
      .Field("nonComboMessages", &ComboSystem::nonComboMessages)
      .RequiredField("_onEnemyKilled", &ComboSystem::_onEnemyKilled)
      .Field("messageDuration", &ComboSystem::messageDuration)
      .Field("comboDelay", &ComboSystem::comboDelay);
}

void ComboSystem::OnLoaded(engine::ReadContext& context, const std::filesystem::path&) {
  RequireAnEntry(context, "comboMessages", comboMessages);
  RequireAnEntry(context, "nonComboMessages", nonComboMessages);
}

void ComboSystem::OnEnable() {
  // With no earlier kill, the first one is measured from game time 0: at 7 s it counts as 7 s
  // after the previous.
  _lastKillTime = 0.0;
  if (_onEnemyKilled != nullptr) _onEnemyKilled->Subscribe(this, &ComboSystem::OnEnemyKilled);
}

void ComboSystem::OnDisable() {
  if (_onEnemyKilled != nullptr) _onEnemyKilled->Unsubscribe(this, &ComboSystem::OnEnemyKilled);
  comboWindow_.Kill();
}

void ComboSystem::OnEnemyKilled(engine::Vec3 position) {
  _currentTime = engine::Time::GameTime();
  // The countdown of the previous kill has to stop here, or it would run out during the combo and
  // clear the count too early.
  comboWindow_.Kill();
  _currentPosition = position;
  ++_currentAmount;
  DisplayCombo();
  comboWindow_ = engine::Scheduler::Start(EndComboAfterDelay());
}

engine::Routine ComboSystem::EndComboAfterDelay() {
  co_await engine::WaitForSeconds(comboDelay);
  _currentAmount = 0;
  _currentTime = std::numeric_limits<double>::max();
}

const ComboSystem::Message& ComboSystem::ChooseMessage(int kills) const {
  if (kills >= 2) {
    // Combos start at two kills, so 2 takes entry 0 and 3 takes entry 1; with three entries, six
    // kills ask for index 4 and get the last.
    const auto index = static_cast<std::size_t>(kills - 2);
    return index < comboMessages.size() ? comboMessages[index] : comboMessages.back();
  }
  const double sincePrevious = _currentTime - _lastKillTime;
  // Searched from the back, the last entry whose limit is above the elapsed time wins, so tighter
  // limits belong later. With limits 0, 10 and 3, a gap of 2 s takes entry 2, 5 s takes entry 1,
  // and 12 s matches none and falls back on entry 0.
  for (auto entry = nonComboMessages.rbegin(); entry != nonComboMessages.rend(); ++entry) {
    if (entry->lastKillTime > sincePrevious) return *entry;
  }
  return nonComboMessages.front();
}

void ComboSystem::DisplayCombo() {
  const int kills = _currentAmount;
  const bool single = kills < 2;
  const Message& chosen = ChooseMessage(kills);
  // Every single-kill message appears and rises as entry 0 says, whichever entry was taken.
  const Message& placement = single ? nonComboMessages.front() : chosen;
  // Overwritten only after ChooseMessage, which needs the time of the previous kill.
  _lastKillTime = engine::Time::GameTime();
  // Killing the tween runs its OnKill, which removes the previous message before the new one is
  // made.
  _messageMove.Kill();

  engine::SceneObject& message = engine::Instantiate(*chosen.messageTemplate.value, LevelParent::Get());
  _currentMessage = &message.GetTransform();
  engine::Transform& part = message.Child(0).GetTransform();
  // Placing comes before the tween is built, since the target of the rise is computed from the
  // part's local position at that moment.
  if (single) PlaceOnScreen(part, _currentPosition + engine::Vec3(0.0f, placement.height, 0.0f));
  const engine::Ref<engine::SceneObject> made(&message);
  _messageMove = engine::Tweens::LocalMove(
                     part, part.LocalPosition() + engine::Vec3(0.0f, placement.heightIncrease, 0.0f), messageDuration)
                     .SetEase(engine::Ease::Linear)
                     .SetLink(message)
                     // The rise ends by completing, by being killed for the next message, or with the message
                     // itself (a new level); the message goes with the first of these.
                     .OnKill([made] { DestroyShown(made); });
}

IRONCOURSE_TYPE(ComboSystem, engine::SharedAsset);

}  // namespace Brenvik
