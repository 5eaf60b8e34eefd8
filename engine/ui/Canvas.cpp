/*
 * Fits canvases to the screen, runs their layout, draws them and finds the graphic under a point.
 * Work starts at root canvases and goes down through VisitCanvasTree, which hands a visitor each
 * object with its group state. Overlay roots are sorted once per pass, drawn forwards and
 * hit-tested backwards, so that a hit agrees with what is seen. World-space roots are collected
 * into a camera's draw list instead. Drawing does not run layout, so ForceUpdateCanvases has to
 * come first for changes to show.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"

namespace engine::ui {

IRONCOURSE_TYPE(Canvas, Component);

namespace {

std::vector<Canvas*> RootsIn(RenderMode mode) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : EnabledInstances<Canvas>::All()) {
    if (canvas->GetRenderMode() == mode && canvas->IsRootCanvas()) roots.push_back(canvas);
  }
  return roots;
}

// Each enabled layout group's object and everything above it. A canvas among them holds layout
// to run; the others (a world-space health bar over every soldier) are not walked for it.
std::vector<const SceneObject*> LayoutHolders() {
  // An object can appear several times, for instance a canvas above two layout groups; that does
  // no harm, as the list is only searched for membership.
  std::vector<const SceneObject*> holders;
  for (const LayoutGroup* group : EnabledInstances<LayoutGroup>::All()) {
    for (const SceneObject* object = &group->Owner(); object != nullptr; object = object->Parent()) {
      holders.push_back(object);
    }
  }
  return holders;
}

}  // namespace

// Only active and enabled canvases above count, so a nested canvas becomes a root while the one
// above it is disabled. The answer can change at run time and is worked out on each call.
bool Canvas::IsRootCanvas() const {
  for (const SceneObject* above = Owner().Parent(); above != nullptr; above = above->Parent()) {
    const Canvas* canvas = above->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsActiveAndEnabled()) return false;
  }
  return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots = RootsIn(RenderMode::ScreenSpaceOverlay);
  // The sort is stable so that canvases of equal order keep their relative places: orders 1, 0, 1
  // become 0, then the first 1, then the second.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
  return roots;
}

std::vector<Canvas*> Canvas::WorldCanvases() { return RootsIn(RenderMode::WorldSpace); }

void Canvas::CollectWorldCanvases(DrawList& list, const CameraView& view) {
  for (const Canvas* canvas : WorldCanvases()) canvas->Collect(list, view);
}

Graphic* Canvas::RaycastAll(const Vec2& screenPoint) {
  const std::vector<Canvas*> roots = RootCanvases();
  // Backwards, because the canvas drawn last lies on top and should take the hit.
  for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
    if (Graphic* hit = (*canvas)->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

void Canvas::ForceUpdateCanvases() {
  // Gathered once for all canvases, as it walks up from every enabled layout group.
  const std::vector<const SceneObject*> holders = LayoutHolders();
  for (Canvas* canvas : RootCanvases()) canvas->UpdateLayout(holders);
  for (Canvas* canvas : WorldCanvases()) canvas->UpdateLayout(holders);
}

void Canvas::DrawAll() {
  if (!Graphics2D::IsDrawing()) return;
  for (const Canvas* canvas : RootCanvases()) canvas->Draw();
}

Graphic* Canvas::Raycast(const Vec2& screenPoint) const {
  // The last graphic drawn under the point is the one on top.
  Graphic* topmost = nullptr;
  auto test = [&](SceneObject& object, const GroupState& state) {
    // Skips this object's graphics only. The visitor returns nothing that could stop the walk, so
    // the objects after it are still tested.
    if (!state.blocksRaycasts) return;
    ForEachComponentOf<Graphic>(object, [&](Graphic& graphic) {
      if (graphic.IsRaycastTarget() && graphic.ContainsScreenPoint(screenPoint)) topmost = &graphic;
    });
  };
  VisitCanvasTree(Owner(), test);
  return topmost;
}

void Canvas::OnEnable() {
  EnabledInstances<Canvas>::Add(*this, enabledSlot_);
  // Zero is no usable scale, so FitScreen can't return early on the strength of an old fit.
  fittedScale_ = 0.0f;
  FitScreen();
}

void Canvas::OnDisable() { EnabledInstances<Canvas>::Remove(enabledSlot_); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  // A return to overlay mode refits even if the screen is unchanged. In world space FitScreen
  // leaves the rectangle as it is.
  fittedScale_ = 0.0f;
  FitScreen();
}

void Canvas::FitScreen() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr || renderMode_ != RenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
  const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float scale = scaler != nullptr ? scaler->ScaleFor(screen) : 1.0f;
  // Runs on every layout update, so the rectangle is written only when the screen size or the
  // scale has changed.
  if (screen == fittedScreen_ && scale == fittedScale_) return;
  fittedScreen_ = screen;
  fittedScale_ = scale;
  rect->SetPivot(Vec2(0.5f));
  // The size is in canvas units: a 1920 by 1080 screen at scale 1.5 gives 1280 by 720, centred at
  // (960, 540), and the local scale set below stretches it back over the screen.
  rect->SetLayout(Vec2(0.0f), Vec2(0.0f), screen * 0.5f, screen / scale);
  Transform& transform = GetTransform();
  transform.SetLocalScale(Vec3(scale, scale, 1.0f));
}

void Canvas::UpdateLayout(const std::vector<const SceneObject*>& holders) {
  FitScreen();
  // Comes after the fit, so a canvas without layout groups still follows the screen size.
  if (std::find(holders.begin(), holders.end(), &Owner()) == holders.end()) return;
  auto layOut = [](SceneObject& object, const GroupState&) {
    ForEachComponentOf<LayoutGroup>(object, [](LayoutGroup& group) {
      // One enabled group is enough to get a canvas walked, and disabled groups may sit beside it.
      if (group.IsActiveAndEnabled()) group.ApplyLayout();
    });
  };
  VisitCanvasTree(Owner(), layOut);
}

void Canvas::Draw() const {
  // Kept between frames for its buffers; canvases are drawn one at a time.
  static UiBatcher batch;
  auto draw = [](SceneObject& object, const GroupState& state) {
    ForEachComponentOf<Graphic>(object, [&](const Graphic& graphic) { graphic.Draw(batch, state.alpha); });
  };
  VisitCanvasTree(Owner(), draw);
  // Flushing per canvas keeps the sorted order on screen: a canvas's graphics go out before the
  // next one adds its own to the shared batch.
  batch.Flush();
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("renderMode", &Canvas::renderMode_)
      .Field("billboard", &Canvas::billboard_);
}

}  // namespace engine::ui
