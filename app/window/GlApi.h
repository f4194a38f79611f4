#pragma once

// The one place that picks the GL the window draws with: desktop OpenGL 3.3 core, or OpenGL ES 3.0
// (what WebGL2 offers a browser) when built with SKYRAMP_GLES. Everything else in the window uses only
// what both have, and the few calls that differ go through here.
#if defined(SKYRAMP_GLES)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace window {

#if defined(SKYRAMP_GLES)
inline constexpr bool kGles = true;
// ES has no default float precision in fragment shaders, nor any for shadow samplers; high everywhere
// keeps the pictures those of the desktop build.
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr bool kGles = false;
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// What the context is, for the messages that say why no window could be had.
inline constexpr const char* kContextName = kGles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";

using MultiDrawElements = void (*)(GLenum mode, const GLsizei* counts, GLenum type, const void* const* starts,
                                   GLsizei drawCount);

// The driver's draw of many index ranges in one call: always there on desktop GL, an extension on ES
// (WebGL2's WEBGL_multi_draw is not on every phone). Null without it. Needs a current context.
MultiDrawElements FindMultiDrawElements();

// Triangles from `count` ranges of 32-bit indices of the bound vertex array: one call through
// `multiDraw`, or one call a range when it is null.
void DrawIndexRanges(MultiDrawElements multiDraw, const GLsizei* counts, const void* const* starts,
                     GLsizei count);

}  // namespace window
