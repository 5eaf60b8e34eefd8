/*
 * Forwards a call wired in data to the Message singleton, with the text and time from its fields.
 */
#include "game/ui/MessageInvoker.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/Message.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::UI::Message {

void MessageInvoker::Describe(engine::TypeBuilder<MessageInvoker>& type) {
  type.Field("_message", &MessageInvoker::_message)
      .Field("_time", &MessageInvoker::_time)
      .Method("ShowMessage", &MessageInvoker::ShowMessage);
}

void MessageInvoker::ShowMessage() {
  // Looked up at each call, not kept; without a service the message is dropped and an error
  // logged.
  if (Message* messages = Message::Instance()) {
    messages->ShowMessage(_message, _time);
  } else {
    Systems::UI::ReportMissingPart(*this, "floating message service in the scene");
  }
}

IRONCOURSE_TYPE(MessageInvoker, engine::Component);

}  // namespace Brenvik::UI::Message
