/*
 * Builds the triangle list of a graphic, three vertices to a triangle with no index sharing.
 */
#include "engine/ui/UiMesh.h"

namespace engine::ui {

void UiMesh::AddTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
}

void UiMesh::AddRect(const Rect& rect, const Rect& uv, const Color& color) {
  // An empty or inverted rectangle adds nothing.
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const Vec4 rgba = color.ToVec4();
  const ScreenVertex lowLeft{rect.Min(), uv.Min(), rgba};
  const ScreenVertex highLeft{{rect.position.x, rect.Max().y}, {uv.position.x, uv.Max().y}, rgba};
  const ScreenVertex highRight{rect.Max(), uv.Max(), rgba};
  const ScreenVertex lowRight{{rect.Max().x, rect.position.y}, {uv.Max().x, uv.position.y}, rgba};
  // Both triangles share the diagonal from low left to high right and wind the same way.
  AddTriangle(lowLeft, highLeft, highRight);
  AddTriangle(lowLeft, highRight, lowRight);
}

}  // namespace engine::ui
