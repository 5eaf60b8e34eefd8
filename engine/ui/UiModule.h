#pragma once

#include "engine/core/EngineModule.h"
#include "engine/render/DrawSource.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// The UI in the frame: the pointer's events reach the event system as the frame starts (it is an
// input sink); after every module's LateUpdate the canvases are fitted to the screen and laid
// out; in Render, after the 3D view, they are queued for drawing over it. World-space canvases
// are drawn by the cameras, in their 3D views (the module is their draw source).
class UiModule final : public EngineModule, public DrawSource {
 public:
  UiModule();
  ~UiModule() override;
  UiModule(const UiModule&) = delete;
  UiModule& operator=(const UiModule&) = delete;

  void LateUpdate() override;
  void Render() override;
  void Collect(DrawList& list, const CameraView& view) const override;

 private:
  EventSystem events_;
};

}  // namespace engine::ui
