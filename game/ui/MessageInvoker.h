#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Brenvik::UI::Message {

// Shows a floating message written in data when something wired in data (a button's click)
// calls ShowMessage.
class MessageInvoker : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MessageInvoker>& type);

  void ShowMessage();

 private:
  std::string _message;
  // Seconds the message drifts.
  float _time = 1.0f;
};

}  // namespace Brenvik::UI::Message
