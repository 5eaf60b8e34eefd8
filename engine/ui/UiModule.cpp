/*
 * Ties the canvases to the engine's frame: pointer events are received for as long as the module
 * lives, and the frame hooks forward to Canvas.
 */
#include "engine/ui/UiModule.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

UiModule::UiModule() { Input::AddPointerSink(events_); }

UiModule::~UiModule() { Input::RemovePointerSink(events_); }

void UiModule::LateUpdate() { Canvas::ForceUpdateCanvases(); }

void UiModule::Render() { Canvas::DrawAll(); }

void UiModule::Collect(DrawList& list, const CameraView& view) const { Canvas::CollectWorldCanvases(list, view); }

}  // namespace engine::ui
