#pragma once

#include <vector>

namespace engine {

class DrawList;
struct CameraView;

// Something besides the renderers that draws into every camera's 3D view: the UI's world-space
// canvases (through the UI module). A source is heard from while it exists; it culls for itself.
class DrawSource {
 public:
  DrawSource(const DrawSource&) = delete;
  DrawSource& operator=(const DrawSource&) = delete;

  // The sources in the order they were made.
  static const std::vector<DrawSource*>& All();

  // Adds its draws for one camera, after the renderers'.
  virtual void Collect(DrawList& list, const CameraView& view) const = 0;

 protected:
  DrawSource();
  ~DrawSource();
};

}  // namespace engine
