/*
 * Shows an amount as the fill of an image and turns the image's parent towards the main camera on
 * each update. The camera's transform is kept in a reference and looked up again whenever that
 * reference is empty.
 */
#include "game/enemies/EnemyHealthBar.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace Brenvik::UI {

void EnemyHealthBar::Describe(engine::TypeBuilder<EnemyHealthBar>& type) {
  type.Method("UpdateUI", &EnemyHealthBar::UpdateUI);
}

// Called only to fill the reference early; if there is no main camera yet, Update tries again.
void EnemyHealthBar::Awake() { MainCamera(); }

void EnemyHealthBar::Update() {
  engine::SceneObject* holder = Owner().Parent();
  engine::Transform* camera = MainCamera();
  if (holder == nullptr || camera == nullptr) return;
  holder->GetTransform().LookAt(*camera);
}

void EnemyHealthBar::UpdateUI(float amount) {
  if (engine::ui::Image* image = ThisImage()) image->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

engine::Transform* EnemyHealthBar::MainCamera() {
  if (!_camera) {
    if (engine::Camera* main = engine::Camera::Main()) _camera = &main->GetTransform();
  }
  return _camera.Get();
}

IRONCOURSE_TYPE(EnemyHealthBar, Systems::Core::UIElements::ImageElement);

}  // namespace Brenvik::UI
