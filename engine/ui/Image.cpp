/*
 * Turns the image's settings and sprite into mesh geometry by choosing among the functions of
 * ImageGeometry. The shape starts from the object's rectangle, the texture coordinates span the
 * whole texture, and the sprite's size supplies the proportions and the scale of the borders.
 */
#include "engine/ui/Image.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

IRONCOURSE_TYPE(Image, Graphic);

namespace {

const Rect kWholeTexture{Vec2(0.0f), Vec2(1.0f)};

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

const Texture* Image::MainTexture() const { return sprite_ != nullptr ? &sprite_->GetTexture() : nullptr; }

void Image::PopulateMesh(UiMesh& mesh, const Color& color) const {
  const RectTransform* rectTransform = GetRectTransform();
  if (rectTransform == nullptr) return;
  Rect rect = rectTransform->GetRect();
  const Vec2 spriteSize = PreferredSize();
  // Slicing needs a sprite because AddSliced divides by the sprite's size; a sliced image without
  // one falls through to the plain rectangle below.
  if (type_ == ImageType::Sliced && sprite_ != nullptr) {
    AddSliced(mesh, rect, kWholeTexture, sprite_->Border(), spriteSize, fillCenter_, color);
    return;
  }
  // Sliced images have already returned, so this does not affect them. Without a sprite the size
  // is zero and FitAspect hands the rectangle back unchanged.
  if (preserveAspect_) rect = FitAspect(rect, spriteSize, rectTransform->Pivot());
  if (type_ == ImageType::Filled) {
    AddFilled(mesh, rect, kWholeTexture, {fillMethod_, fillOrigin_, fillClockwise_, fillAmount_}, color);
  } else {
    mesh.AddRect(rect, kWholeTexture, color);
  }
}

Vec2 Image::PreferredSize() const { return sprite_ != nullptr ? sprite_->Size() : Vec2(0.0f); }

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field("sprite", &Image::sprite_)
      .Field("imageType", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillCenter", &Image::fillCenter_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine::ui
