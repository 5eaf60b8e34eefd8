#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box, "size" long along the object's local axes (scaled with the object), around "center".
class BoxCollider final : public Collider {
 public:
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec3 ClosestPointOnShape(const Vec3& point, const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;

  static void Describe(TypeBuilder<BoxCollider>& type);

 private:
  Vec3 HalfExtents(const Vec3& scale) const;

  Vec3 size_{1.0f};
};

}  // namespace engine
