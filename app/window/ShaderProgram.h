#pragma once
// A vertex and a fragment shader compiled and linked into one program.

#include <string>

class ShaderProgram {
 public:
  // The program, or 0 with `error` saying what the driver refused.
  [[nodiscard]] static unsigned Link(const char* vertex, const char* fragment, std::string& error);
};
