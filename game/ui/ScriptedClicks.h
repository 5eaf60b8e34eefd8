#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Brenvik::Systems::UI {

// Clicks through a sandbox by itself, as a finger would, until a person touches the screen. Each
// step clicks the middle of the object at `target` (a path from a root of the scene, looked up at
// the moment of the click, so objects made at run time such as a pop-up's buttons can be
// clicked) `at` seconds of game time after the first frame, and again every `every` seconds when
// that is above 0. The clicks go through the pointer input on their own pointer id, so they reach
// whatever a touch there would reach, and a target beyond the screen is not clicked; the first
// press of any other pointer ends the tour, as does a target that is not there (with a warning).
class ScriptedClicks : public engine::Component {
 public:
  static constexpr int kPointerId = 9;

  struct Step {
    static void Describe(engine::TypeBuilder<Step>& type);

    float at = 0.0f;
    float every = 0.0f;
    std::string target;
  };

  static void Describe(engine::TypeBuilder<ScriptedClicks>& type);

  void Start() override;
  void Update() override;

  bool Running() const { return running_; }

 private:
  bool PersonTouched() const;
  // Queues a press and a release on the middle of `target` when it is on the screen; false when
  // nothing is there.
  bool Click(const std::string& target) const;

  std::vector<Step> _steps;
  // Game time of each step's next click.
  std::vector<double> due_;
  bool running_ = false;
};

}  // namespace Brenvik::Systems::UI
