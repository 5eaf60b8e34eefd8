#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace engine::gl {

// Points float vertex attribute `index` of the bound vertex array at `count` floats found
// `offset` bytes into each `stride`-byte record of the bound array buffer.
inline void FloatAttribute(GLuint index, GLint count, GLsizei stride, std::size_t offset) {
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// The same, and switched on.
inline void EnableFloatAttribute(GLuint index, GLint count, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  FloatAttribute(index, count, stride, offset);
}

}  // namespace engine::gl
