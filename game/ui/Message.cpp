/*
 * Runs each floating message as a routine of its own: ShowMessage logs the text and starts
 * StartMoving, which copies the template, then moves and fades the copy once a frame. The state of
 * a run lives in the routine's locals, so messages can overlap. One of those locals, a CopyOwner,
 * destroys the copy when the routine finishes or is stopped.
 */
#include "game/ui/Message.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/LogSink.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/ui/Text.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::UI::Message {
namespace {

// Destroys a message's copy when its run ends, however it ends.
class CopyOwner {
 public:
  explicit CopyOwner(engine::SceneObject& copy) : copy_(&copy) {}
  // Not copyable, so that one owner answers for one copy.
  CopyOwner(const CopyOwner&) = delete;
  CopyOwner& operator=(const CopyOwner&) = delete;
  ~CopyOwner() {
    engine::SceneObject* copy = copy_.Get();
    // The copy may already be gone or going, and at shutdown there may be no runtime left to
    // destroy it in.
    if (copy != nullptr && !copy->IsDestroying() && engine::SceneRuntime::CurrentOrNull() != nullptr) {
      engine::Destroy(copy);
    }
  }

 private:
  engine::Ref<engine::SceneObject> copy_;
};

void SetAlpha(engine::ui::Text& text, float alpha) {
  engine::Color color = text.GetColor();
  color.a = alpha;
  text.SetColor(color);
}

}  // namespace

void Message::Describe(engine::TypeBuilder<Message>& type) {
  type.RequiredField("textTemplate", &Message::textTemplate)
      .Field("movingSize", &Message::movingSize)
      .Field("direction", &Message::direction)
      .Field("startAlpha", &Message::startAlpha)
      .Field("endAlpha", &Message::endAlpha);
}

void Message::ShowMessage(std::string message, float time) {
  // Logged first, because the next line moves the string away.
  engine::LogSink::Info(message);
  engine::Scheduler::Start(StartMoving(std::move(message), time), *this);
}

engine::Routine Message::StartMoving(std::string messageString, float movingTime) {
  if (textTemplate == nullptr) {
    Systems::UI::ReportMissingPart(*this, "text template");
    co_return;
  }
  engine::SceneObject& copy = engine::Instantiate(*textTemplate, &GetTransform());
  // Made before the text is looked up, so the early return below removes the copy too.
  const CopyOwner owner(copy);
  // The copy or its text can be destroyed between frames, so the loop tests these references
  // before it touches either.
  const engine::Ref<engine::SceneObject> moved(&copy);
  const engine::Ref<engine::ui::Text> text(copy.GetComponentInChildren<engine::ui::Text>(true));
  if (!text) {
    Systems::UI::ReportMissingPart(*this, "text in its text template");
    co_return;
  }
  text->SetText(messageString);
  SetAlpha(*text, startAlpha);
  // With a `movingTime` of 1 and frames of 0.4 s, k is 0.4, 0.8, then 1 (1.2 clamped), and the
  // next test ends the loop. A negative time skips the loop, and the copy goes at once.
  float time = 0.0f;
  const engine::Vec3 start = copy.GetTransform().Position();
  const engine::Vec3 end = start + direction * movingSize;
  // The test comes before the step, so the end state shows for one frame.
  while (time <= movingTime && moved && text) {
    time += engine::Time::DeltaTime();
    // A message of no time shows its end state at once.
    const float k = movingTime > 0.0f ? std::clamp(time / movingTime, 0.0f, 1.0f) : 1.0f;
    moved->GetTransform().SetPosition(start + (end - start) * k);
    SetAlpha(*text, startAlpha + (endAlpha - startAlpha) * k);
    co_await engine::NextFrame();
  }
}

IRONCOURSE_TYPE_NAMED("Singleton<Message>", Systems::Utility::Singleton<Message>, engine::Component);
IRONCOURSE_TYPE(Message, Systems::Utility::Singleton<Message>);

}  // namespace Brenvik::UI::Message
