#pragma once

#include <string>

#include "app/window/GlApi.h"

namespace window {

// A linked GLSL program, its sources put after the build's kShaderHeader. Compile and link errors are logged
// with the driver's message and leave the program at 0, which draws nothing rather than failing later.
class GlShader {
  public:
    GlShader() = default;
    GlShader(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    GlShader(GlShader&& other) noexcept : program_(other.program_) { other.program_ = 0; }
    GlShader& operator=(GlShader&& other) noexcept;

    bool ok() const { return program_ != 0; }
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const;

  private:
    GLuint program_ = 0;
};

}  // namespace window
