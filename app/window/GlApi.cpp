/*
 * Finds the driver's call for drawing many index ranges at once, and draws through it or, when it
 * is null, with one glDrawElements a range.
 */
#include "app/window/GlApi.h"

#include <SDL2/SDL.h>

#if defined(__EMSCRIPTEN__)
#include <webgl/webgl1_ext.h>
#endif

namespace window {

MultiDrawElements FindMultiDrawElements() {
#if defined(__EMSCRIPTEN__)
    return SDL_GL_ExtensionSupported("GL_WEBGL_multi_draw") ? glMultiDrawElementsWEBGL : nullptr;
#elif defined(SKYRAMP_GLES)
    // Asked first, because SDL_GL_GetProcAddress may return a non-null pointer even for a function
    // the driver does not support.
    if (!SDL_GL_ExtensionSupported("GL_EXT_multi_draw_arrays"))
        return nullptr;
    return reinterpret_cast<MultiDrawElements>(SDL_GL_GetProcAddress("glMultiDrawElementsEXT"));
#else
    return glMultiDrawElements;
#endif
}

void DrawIndexRanges(MultiDrawElements multiDraw, const GLsizei* counts, const void* const* starts,
                     GLsizei count) {
    if (multiDraw != nullptr) {
        multiDraw(GL_TRIANGLES, counts, GL_UNSIGNED_INT, starts, count);
        return;
    }
    for (GLsizei i = 0; i < count; ++i)
        glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, starts[i]);
}

}  // namespace window
