#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "game/autoplay/BotDice.h"
#include "game/autoplay/BotEyes.h"
#include "game/autoplay/BotFinger.h"
#include "game/autoplay/BotSkill.h"

namespace engine {
class AssetDatabase;
}

namespace Brenvik {
class CrosshairController;
}

namespace Brenvik::Autoplay {

// The built-in player (`--autoplay`). At the end of every frame it looks at the screen (BotEyes)
// and moves its finger (BotFinger), whose events the next frame hears like the mouse's: it taps
// the home page to play, holds the play area to fire while it drags the crosshair onto the most
// pressing target in view, zooms and launches a missile at vehicles, helicopters, boss parts and
// barrels among soldiers, continues after a win and tries again after a loss. It changes nothing
// in the game but through that finger. Its timing runs on the run's clock (real time), so slow
// motion slows the game and not its hands.
class AutoplayPlayer final : public engine::EngineModule {
 public:
  AutoplayPlayer(engine::AssetDatabase& assets, BotSkill skill, std::uint32_t seed);

  void EndFrame() override;

 private:
  // The screens it tells apart by the control a press would reach.
  enum class Screen { None, Home, Win, Fail, Play };
  // What its hands do at a platform: hold fire, wait for the zoom it tapped, aim the scope.
  enum class Hands { Firing, Zooming, Scoping };

  Screen LookAtScreen(std::optional<engine::Vec2>& control) const;
  void PressScreenControl(const engine::Vec2& control, double now);
  void Play(double now, float frameTime);
  void ChooseTarget(double now);
  // The most pressing kind's target nearest the crosshair, and any one at random.
  const ScreenTarget& MostPressing() const;
  const ScreenTarget& AnyInView();
  // Drags the crosshair towards the target; true once it is steady on it.
  bool Aim(double now, float frameTime);
  // Taps the zoom button when the target is worth a missile within its reach.
  void Zoom(double now);
  bool ZoomedIn() const;
  // Where a press reaches the play area: on the crosshair when it can, so the finger follows it.
  std::optional<engine::Vec2> PlayAreaPoint() const;
  engine::Vec2 CrosshairPoint() const;
  bool CrosshairShown() const;

  BotSkill skill_;
  BotDice dice_;
  BotEyes eyes_;
  BotFinger finger_;
  CrosshairController* crosshair_ = nullptr;

  double nextLook_ = 0.0;
  Screen screen_ = Screen::None;
  double screenSince_ = 0.0;
  double lastTap_ = -1.0;

  std::vector<ScreenTarget> inView_;
  std::optional<ScreenTarget> target_;
  engine::Vec2 aimOffset_{0.0f};
  double aimFrom_ = 0.0;
  Hands hands_ = Hands::Firing;
  double handsSince_ = 0.0;
};

}  // namespace Brenvik::Autoplay
