#pragma once

#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/core/Event.h"
#include "game/hints/AnimatedTemplate.h"

namespace Brenvik {

// Praises every kill with a short message that rises and goes. A kill within `comboDelay` of the
// previous one counts up a combo and shows the message for its length (entry 0 for two kills in a
// row, the last entry for every longer run); a kill outside a combo shows a message chosen by how
// long ago the previous kill was. One message exists at a time: a new one removes the one still on
// screen. Times are scaled game time, so slow motion stretches the window.
//
// Messages are screen-space: each template's root is a screen canvas made under the level parent
// (so a new level removes it), and its first child is the part that rises, in canvas units. A
// combo message rises from where its template puts it; a single-kill message from the screen
// point `height` above the kill.
class ComboSystem final : public engine::SharedAsset {
 public:
  struct Message {
    AnimatedTemplate messageTemplate;
    // How far the rising part moves up (canvas units).
    float heightIncrease = 0.0f;
    // Above the kill position (world units): where a single-kill message appears.
    float height = 0.0f;

    template <class Entry>
    static void DescribeMessage(engine::TypeBuilder<Entry>& type);
  };
  struct ComboMessage : Message {
    static void Describe(engine::TypeBuilder<ComboMessage>& type);
  };
  struct NonComboMessage : Message {
    // Shown when the previous kill is less than this many seconds ago.
    float lastKillTime = 0.0f;
    static void Describe(engine::TypeBuilder<NonComboMessage>& type);
  };

  static void Describe(engine::TypeBuilder<ComboSystem>& type);

  // Both lists need an entry: the choice of a message falls back on entry 0.
  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  void OnEnable() override;
  void OnDisable() override;

  void OnEnemyKilled(engine::Vec3 position);

  // The message on screen, or empty.
  engine::Transform* CurrentMessage() const { return _currentMessage.Get(); }

  std::vector<ComboMessage> comboMessages;
  std::vector<NonComboMessage> nonComboMessages;
  float messageDuration = 1.0f;
  float comboDelay = 1.0f;

 private:
  void DisplayCombo();
  const Message& ChooseMessage(int kills) const;
  engine::Routine EndComboAfterDelay();

  Systems::Core::Events::Vector3Event* _onEnemyKilled = nullptr;

  int _currentAmount = 0;
  double _currentTime = 0.0;
  double _lastKillTime = 0.0;
  engine::Vec3 _currentPosition{0.0f};
  engine::RoutineHandle comboWindow_;
  engine::Ref<engine::Transform> _currentMessage;
  engine::Tween _messageMove;
};

}  // namespace Brenvik
