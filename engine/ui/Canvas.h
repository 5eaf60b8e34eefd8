#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/scene/EnabledInstances.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class DrawList;
struct CameraView;
}  // namespace engine

namespace engine::ui {

class Graphic;

// Where a root canvas is: over the screen, or in the 3D scene (health bars over enemies).
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
IRONCOURSE_ENUM(RenderMode, ScreenSpaceOverlay, WorldSpace)

// The root of a UI: by default a screen-space overlay drawn over the 3D view. A root canvas (one
// with no canvas above it) covers the screen: its rectangle is the screen in canvas units (see CanvasScaler) and its
// transform puts canvas units on screen pixels, so the world position of anything below it is
// its pivot's screen point. The canvas sets this when it is enabled and when the screen or the
// scale changes; in between, its object may be moved (out of view, say). Root canvases are
// drawn by `sortingOrder` (then in the order they were enabled), each one's graphics in
// hierarchy order, parents before children; a canvas below another is part of it.
//
// A world-space root canvas is not fitted to the screen: its rectangle is its own (`sizeDelta`
// in canvas units), its transform places, turns and scales it in the world (a scale of 0.01 makes
// 100 canvas units one metre), and every camera draws it in its 3D view like a transparent
// object: tested against the depth of what is in front, fogged, its graphics in hierarchy order.
// With `billboard` it faces the camera (upright in the camera's view) wherever it stands. It is
// culled by its rectangle and its object's layer, laid out like any canvas, and not ray-cast.
//
// Data: {"type": "Canvas", "sortingOrder": 0, "renderMode": "ScreenSpaceOverlay", "billboard": false}
class Canvas final : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  bool Billboard() const { return billboard_; }
  void SetBillboard(bool billboard) { billboard_ = billboard; }
  bool IsRootCanvas() const;

  // Enabled screen-space root canvases in drawing order.
  static std::vector<Canvas*> RootCanvases();
  // Enabled world-space root canvases, in the order they were enabled.
  static std::vector<Canvas*> WorldCanvases();
  // Adds the world-space canvases one camera sees to its draws.
  static void CollectWorldCanvases(DrawList& list, const CameraView& view);
  // The topmost ray-cast target under a screen point, over every root canvas, or null.
  static Graphic* RaycastAll(const Vec2& screenPoint);
  // Fits every screen-space root canvas to the screen and runs the layout groups of every root
  // canvas, as each frame does before drawing (for code that needs the layout at once).
  static void ForceUpdateCanvases();
  static void DrawAll();

  // The topmost ray-cast target of this canvas under a screen point, or null.
  Graphic* Raycast(const Vec2& screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Canvas>& type);

 private:
  void FitScreen();
  // `holders`: the objects that hold an enabled layout group or sit above one.
  void UpdateLayout(const std::vector<const SceneObject*>& holders);
  void Draw() const;
  void Collect(DrawList& list, const CameraView& view) const;

  int sortingOrder_ = 0;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  bool billboard_ = false;
  Vec2 fittedScreen_{0.0f};
  float fittedScale_ = 0.0f;
  EnabledInstances<Canvas>::Slot enabledSlot_;
};

}  // namespace engine::ui
