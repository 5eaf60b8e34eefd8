#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine::gl {

// A linked GLSL program with its uniform locations looked up once. Compilation or link errors
// throw std::runtime_error with the driver's log.
class GlProgram {
 public:
  // The sources go without their "#version 330 core" line.
  GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  void Set(const char* uniform, float value) const;
  void Set(const char* uniform, int value) const;
  void Set(const char* uniform, const Vec3& value) const;
  void Set(const char* uniform, const Vec4& value) const;
  void Set(const char* uniform, const Mat4& value) const;

 private:
  GLint Location(const char* uniform) const;

  GLuint program_ = 0;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
