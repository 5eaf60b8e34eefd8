#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine::ui {

class Graphic;

// A screen-space overlay drawn over the 3D view. A root canvas (one with no canvas above it)
// covers the screen: its rectangle is the screen in canvas units (see CanvasScaler) and its
// transform puts canvas units on screen pixels, so the world position of anything below it is
// its pivot's screen point. The canvas sets this when it is enabled and when the screen or the
// scale changes; in between, its object may be moved (out of view, say). Root canvases are
// drawn by `sortingOrder` (then in the order they were enabled), each one's graphics in
// hierarchy order, parents before children; a canvas below another is part of it.
//
// Data: {"type": "Canvas", "sortingOrder": 0}
class Canvas final : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool IsRootCanvas() const;

  // Enabled root canvases in drawing order.
  static std::vector<Canvas*> RootCanvases();
  // The topmost ray-cast target under a screen point, over every root canvas, or null.
  static Graphic* RaycastAll(const Vec2& screenPoint);
  // Fits every root canvas to the screen and runs its layout groups, as each frame does before
  // drawing (for code that needs the layout at once).
  static void ForceUpdateCanvases();
  static void DrawAll();

  // The topmost ray-cast target of this canvas under a screen point, or null.
  Graphic* Raycast(const Vec2& screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Canvas>& type);

 private:
  void FitScreen();
  void UpdateLayout();
  void Draw() const;

  int sortingOrder_ = 0;
  Vec2 fittedScreen_{0.0f};
  float fittedScale_ = 0.0f;
};

}  // namespace engine::ui
