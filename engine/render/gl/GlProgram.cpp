/*
 * Builds a GLSL program from two sources and sets its uniforms by name. The constructor compiles
 * both stages, links them and throws with the log if a step fails. Set writes to whichever program
 * is current, so Use must come first.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine::gl {
namespace {

// GLSL wants the version line ahead of the code, so variant defines have to follow it.
std::string Versioned(std::string_view source) { return "#version 330 core\n" + std::string(source); }

// The reported length counts the closing zero. With no log it may be 0, and the one zeroed byte
// then gives an empty string.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    // The log goes with the shader, so it is read before the delete.
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error("the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, Versioned(vertexSource), name);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, Versioned(fragmentSource), name);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked here; GL frees it once the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // A constructor that throws gets no destructor call, so the program is deleted by hand.
    glDeleteProgram(program_);
    throw std::runtime_error("the " + std::string(name) + " program does not link: " + log.data());
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

void GlProgram::Use() const { glUseProgram(program_); }

GLint GlProgram::Location(const char* uniform) const {
  const auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, uniform);
  // A missing uniform is cached too, as -1, which glUniform ignores. Callers can therefore set
  // uLightDirection on the unlit variant, which does not declare it.
  locations_.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* uniform, float value) const { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, int value) const { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, const Vec3& value) const {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Vec4& value) const {
  glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Mat4& value) const {
  // No transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::gl
