/*
 * Builds a GL program from a vertex and a fragment source and owns it. The constructor compiles
 * both stages, links them and logs what fails; program_ is nonzero only after a successful link.
 * Moving hands the program over, so one object at a time deletes it.
 */
#include "app/window/GlShader.h"

#include <vector>

#include "engine/log/Log.h"

namespace window {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminator. At least one zero byte is kept, so an empty log
    // reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    // The header goes first because #version must precede the rest of the source. Null lengths
    // below mean that both strings are null-terminated.
    const char* const parts[] = {kShaderHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::Log::Error(std::string("window: shader ") + name +
                           " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::GlShader(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // Both stages were compiled before this test, so errors in either are logged.
        // glDeleteShader ignores 0, so only a stage that compiled is freed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::Log::Error(std::string("window: shader ") + name +
                           " does not link: " + InfoLog(program_, true));
        glDeleteProgram(program_);
        program_ = 0;
    }
}

GLint GlShader::Uniform(const char* name) const {
    // Gives -1 for a name that is not an active uniform, which the glUniform calls ignore.
    return glGetUniformLocation(program_, name);
}

GlShader::~GlShader() {
    if (program_ != 0)
        glDeleteProgram(program_);
}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        if (program_ != 0)
            glDeleteProgram(program_);
        program_ = other.program_;
        // Keeps the other object's destructor from deleting the program now owned here.
        other.program_ = 0;
    }
    return *this;
}

}  // namespace window
