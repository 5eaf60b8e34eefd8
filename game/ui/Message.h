#pragma once

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/schedule/Routine.h"
#include "game/core/Singleton.h"

namespace Brenvik::UI::Message {

// The floating-text service: ShowMessage makes a copy of the text template under this object,
// drifts it along `direction` × `movingSize` (world space; screen pixels under a canvas) while
// its alpha goes from `startAlpha` to `endAlpha` over the given time, on scaled game time, and
// destroys it one frame after the end. Several run at once. A message whose run is cut short
// (this object destroyed or deactivated) takes its copy with it.
class Message final : public Systems::Utility::Singleton<Message> {
 public:
  static void Describe(engine::TypeBuilder<Message>& type);

  // Also writes `message` to the plain log.
  void ShowMessage(std::string message, float time);

 private:
  engine::Routine StartMoving(std::string messageString, float movingTime);

  const engine::Template* textTemplate = nullptr;
  float movingSize = 0.0f;
  engine::Vec3 direction{0.0f};
  float startAlpha = 0.0f;
  float endAlpha = 0.0f;
};

}  // namespace Brenvik::UI::Message
