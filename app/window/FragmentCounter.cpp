#include "app/window/FragmentCounter.h"

#include <cstring>

#include "app/window/GlApi.h"

namespace window {
// ES has no pipeline statistics (nor WebGL2 any query of the kind): there the profile shows times only.
#if !defined(SKYRAMP_GLES)
namespace {

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension != nullptr && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

class GlFragmentCounter final : public FragmentCounter {
  public:
    // The query goes with the GL context, which ends before the window's profiler.
    double Restart() override {
        // -1 means the driver cannot count; 0 is also what the first call, or the first after
        // Stop, returns.
        if (!Available())
            return -1;
        double fragments = 0;
        if (running_) {
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
            GLuint64 result = 0;
            // Asking for GL_QUERY_RESULT waits until the GPU has finished the counted work, so
            // this call can stall.
            glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &result);
            fragments = static_cast<double>(result);
        }
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS, query_);
        running_ = true;
        return fragments;
    }

    void Stop() override {
        if (running_)
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
        running_ = false;
    }

  private:
    // Asked on first use: the counter may be made before the GL context.
    bool Available() {
        if (!checked_) {
            // Set before the lookup, so a missing extension is also remembered and not searched
            // for again.
            checked_ = true;
            available_ = HasExtension("GL_ARB_pipeline_statistics_query");
            if (available_)
                glGenQueries(1, &query_);
        }
        return available_;
    }

    bool checked_ = false, available_ = false, running_ = false;
    GLuint query_ = 0;
};

}  // namespace
#endif

std::unique_ptr<FragmentCounter> MakeGlFragmentCounter() {
#if defined(SKYRAMP_GLES)
    return nullptr;
#else
    return std::make_unique<GlFragmentCounter>();
#endif
}

}  // namespace window
