#include "game/autoplay/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/aim_camera/InputArea.h"
#include "game/aim_camera/ZoomCrosshair.h"
#include "game/screens/UIButton_Continue.h"
#include "game/screens/UIButton_Restart.h"
#include "game/screens/UIHomepageBackground.h"
#include "game/screens/UIZoomButton.h"

namespace Brenvik::Autoplay {
namespace {

// How often it takes in the whole screen; between looks it follows what it saw last.
constexpr double kLookInterval = 0.1;
// A screen slides in before its controls answer (once per opening): wait this long after it shows.
constexpr double kScreenSettle = 0.5;
// A tap that changed nothing is tried again after this long.
constexpr double kTapAgain = 1.0;
// Closer than this (pixels) is on target; a missile goes once the scope is this close.
constexpr float kOnTarget = 0.5f;
constexpr float kSteadyEnough = 3.0f;
// A missile bursts where the aim meets something within 15 units of the camera, else 20 units
// along the aim; its blast reaches 3.5 units further (world units).
constexpr float kMissileReach = 23.5f;
// The zoom shows within this long of the button's tap, or the tap went astray.
constexpr double kZoomWait = 1.0;
// The longest it aims through the scope before it lets go.
constexpr double kScopeTime = 2.5;

CrosshairController& FindCrosshair(engine::AssetDatabase& assets) {
  for (engine::SharedAsset* asset : assets.Assets()) {
    if (auto* crosshair = dynamic_cast<CrosshairController*>(asset)) return *crosshair;
  }
  throw std::runtime_error("--autoplay needs the game's CrosshairController in the data");
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::AssetDatabase& assets, BotSkill skill, std::uint32_t seed)
    : skill_(skill), dice_(seed), crosshair_(&FindCrosshair(assets)) {}

void AutoplayPlayer::EndFrame() {
  const double now = engine::Time::RealTime();
  const float frameTime = engine::Time::UnscaledDeltaTime();
  if (now >= nextLook_) {
    nextLook_ = now + kLookInterval;
    std::optional<engine::Vec2> control;
    const Screen screen = LookAtScreen(control);
    if (screen != screen_) {
      screen_ = screen;
      screenSince_ = now;
    }
    if (screen_ != Screen::Play && screen_ != Screen::None && control) PressScreenControl(*control, now);
    if (screen_ == Screen::Play && CrosshairShown() && hands_ == Hands::Firing) {
      ChooseTarget(now);
      Zoom(now);
    }
  }
  if (screen_ == Screen::Play) Play(now, frameTime);
}

AutoplayPlayer::Screen AutoplayPlayer::LookAtScreen(std::optional<engine::Vec2>& control) const {
  if ((control = BotEyes::ControlPoint<UIButton_Restart>())) return Screen::Fail;
  if ((control = BotEyes::ControlPoint<UIButton_Continue>())) return Screen::Win;
  if ((control = BotEyes::ControlPoint<UIHomepageBackground>())) return Screen::Home;
  if ((control = PlayAreaPoint())) return Screen::Play;
  return Screen::None;
}

void AutoplayPlayer::PressScreenControl(const engine::Vec2& control, double now) {
  finger_.Up();
  target_.reset();
  hands_ = Hands::Firing;
  if (now - screenSince_ < kScreenSettle + skill_.reactionSeconds || now - lastTap_ < kTapAgain) return;
  finger_.Tap(control);
  lastTap_ = now;
}

void AutoplayPlayer::Play(double now, float frameTime) {
  if (hands_ == Hands::Zooming) {
    if (!ZoomedIn()) {
      if (now - handsSince_ > kZoomWait) hands_ = Hands::Firing;
      return;
    }
    hands_ = Hands::Scoping;
    handsSince_ = now;
  }
  if (!finger_.Held()) {
    if (const auto point = PlayAreaPoint()) finger_.Down(*point);
    return;
  }
  if (!CrosshairShown()) return;
  const bool onTarget = Aim(now, frameTime);
  // Lifting the finger from the scope launches the missile.
  if (hands_ == Hands::Scoping && (onTarget || !target_ || now - handsSince_ > kScopeTime || !ZoomedIn())) {
    finger_.Up();
    hands_ = Hands::Firing;
  }
}

void AutoplayPlayer::Zoom(double now) {
  if (!skill_.usesMissiles || !target_ || !target_->WorthAMissile() || target_->depth > kMissileReach || now < aimFrom_)
    return;
  for (UIZoomButton* button : engine::World::Current().Scenes().FindObjectsOfType<UIZoomButton>()) {
    if (!button->IsActiveAndEnabled() || !button->CanZoomIn()) continue;
    const auto point = BotEyes::PressablePoint(button->Owner());
    if (!point) continue;
    finger_.Up();
    finger_.Tap(*point);
    hands_ = Hands::Zooming;
    handsSince_ = now;
    return;
  }
}

bool AutoplayPlayer::ZoomedIn() const {
  const engine::Transform* crosshair = crosshair_->GetCrosshair();
  return crosshair != nullptr && crosshair->Owner().ActiveInHierarchy() &&
         crosshair->GetComponent<ZoomCrosshair>() != nullptr;
}

void AutoplayPlayer::ChooseTarget(double now) {
  inView_ = eyes_.Look();
  if (inView_.empty()) return;
  // The target in hand is kept while it is still in view, unless something more pressing came up
  // and it notices (a careless player keeps shooting at what he started on).
  bool noticed = false;
  if (target_) {
    const auto still = std::find_if(inView_.begin(), inView_.end(),
                                    [&](const ScreenTarget& seen) { return seen.body == target_->body; });
    if (still != inView_.end()) {
      // What it sees of it now: nearer, or its head over the cover instead of its chest.
      target_ = *still;
      if (inView_.front().Urgency() >= target_->Urgency() || !dice_.Chance(skill_.threatSense)) return;
      noticed = true;
    }
  }
  const ScreenTarget& chosen = noticed || dice_.Chance(skill_.threatSense) ? MostPressing() : AnyInView();
  const bool sameBody = target_ && target_->body == chosen.body;
  target_ = chosen;
  if (sameBody) return;
  const float angle = dice_.Range(0.0f, 6.2831853f);
  const float radius = skill_.aimErrorPixels * std::sqrt(dice_.Value());
  aimOffset_ = radius * engine::Vec2(std::cos(angle), std::sin(angle));
  aimFrom_ = now + skill_.reactionSeconds;
}

const ScreenTarget& AutoplayPlayer::MostPressing() const {
  const engine::Vec2 crosshair = CrosshairPoint();
  const ScreenTarget* chosen = &inView_.front();
  for (const ScreenTarget& seen : inView_) {
    if (seen.Urgency() != inView_.front().Urgency()) break;
    if (glm::distance(seen.screenPoint, crosshair) < glm::distance(chosen->screenPoint, crosshair)) chosen = &seen;
  }
  return *chosen;
}

const ScreenTarget& AutoplayPlayer::AnyInView() {
  const auto pick = static_cast<std::size_t>(dice_.Value() * static_cast<float>(inView_.size()));
  return inView_[std::min(pick, inView_.size() - 1)];
}

bool AutoplayPlayer::Aim(double now, float frameTime) {
  if (!target_ || now < aimFrom_) return false;
  const auto point = BotEyes::Track(*target_);
  if (!point) {
    target_.reset();
    return false;
  }
  // Watching its tracers it walks the aim in onto the middle.
  aimOffset_ *= std::exp(-frameTime / skill_.aimCorrectionSeconds);
  const engine::Vec2 wanted = *point + aimOffset_ - CrosshairPoint();
  const float distance = glm::length(wanted);
  if (distance < kOnTarget) return true;
  const float reach = skill_.dragSpeed * frameTime;
  const engine::Vec2 step = distance > reach ? wanted * (reach / distance) : wanted;
  const engine::Vec2 taken = finger_.DragBy(step);
  // Pinned at the screen's edge: lift and press again where the crosshair is.
  if (glm::length(taken) < 0.5f * glm::length(step) && hands_ == Hands::Firing) finger_.Up();
  return distance <= kSteadyEnough;
}

std::optional<engine::Vec2> AutoplayPlayer::PlayAreaPoint() const {
  for (InputArea* area : engine::World::Current().Scenes().FindObjectsOfType<InputArea>()) {
    if (!area->IsActiveAndEnabled()) continue;
    if (CrosshairShown() && BotEyes::Reaches(CrosshairPoint(), area->Owner())) return CrosshairPoint();
    if (const auto middle = BotEyes::PressablePoint(area->Owner())) return middle;
  }
  return std::nullopt;
}

engine::Vec2 AutoplayPlayer::CrosshairPoint() const { return engine::Vec2(crosshair_->GetCrosshairPosition()); }

bool AutoplayPlayer::CrosshairShown() const {
  const engine::Transform* crosshair = crosshair_->GetCrosshair();
  return crosshair != nullptr && crosshair->Owner().ActiveInHierarchy() && !crosshair_->ControlLocked();
}

}  // namespace Brenvik::Autoplay
