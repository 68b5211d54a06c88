/*
 * Builds a GL program from two sources. Each step that fails puts the driver's log in the error
 * text, deletes what was made so far and returns 0; on success the caller owns the program and
 * must delete it.
 */
#include "app/window/ShaderProgram.h"

#include "app/window/GlHeaders.h"

namespace {

unsigned Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned ShaderProgram::Link(const char* vertex, const char* fragment, std::string& error) {
  const unsigned v = Compile(GL_VERTEX_SHADER, vertex, error);
  // Skipped when the vertex stage failed, so f is 0 after either failure and the first log is not
  // overwritten.
  const unsigned f = v != 0 ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (f == 0) {
    if (v != 0) glDeleteShader(v);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // GL only flags attached shaders here and frees them with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}
