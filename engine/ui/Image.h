#pragma once

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine::ui {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
IRONCOURSE_ENUM(ImageType, Simple, Sliced, Filled)

// A sprite (or, without one, plain colour) drawn in the object's rectangle: stretched over it
// (Simple), in nine pieces keeping the sprite's border (Sliced), or partly, as a fill (Filled:
// horizontal, vertical or radial, from `fillOrigin` — see ImageGeometry.h — by `fillAmount`).
// `preserveAspect` keeps the sprite's proportions for simple and filled images.
//
// Data: {"type": "Image", "sprite": "ZoomRing", "color": "#FFFFFF", "raycastTarget": true,
//        "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
//        "fillClockwise": true, "fillAmount": 0.3, "fillCenter": true, "preserveAspect": false}
class Image : public Graphic {
 public:
  Sprite* GetSprite() const { return sprite_; }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  ImageFillMethod FillMethod() const { return fillMethod_; }
  void SetFillMethod(ImageFillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill) { fillCenter_ = fill; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  const Texture* MainTexture() const override;
  void PopulateMesh(UiMesh& mesh, const Color& color) const override;
  // The sprite's size (none without a sprite).
  Vec2 PreferredSize() const override;

  static void Describe(TypeBuilder<Image>& type);

 private:
  Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  ImageFillMethod fillMethod_ = ImageFillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
