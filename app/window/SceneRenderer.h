#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/window/DriverQueue.h"
#include "app/window/FrameProfiler.h"
#include "app/window/Frustum.h"
#include "app/window/GlApi.h"
#include "app/window/GlMath.h"
#include "app/window/GlShader.h"
#include "app/window/MeshClusters.h"
#include "app/window/SkyLook.h"
#include "app/window/SurfaceTextures.h"
#include "engine/render/Rendering.h"

namespace window {

// Full is the game's look; Flat draws every surface unlit in its own colour with no shadows, sky or
// lines: the least a frame of the same scene can cost, which the frame benchmark compares against.
enum class SceneStyle { Full, Flat };

struct SceneFrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    // Into the shadow map.
    int shadowDrawCalls = 0;
    int shadowTriangles = 0;
};

// Draws the live scenes with OpenGL 3.3 core or OpenGL ES 3.0 (GlApi.h): the sky of the render settings (a
// gradient from the sky material's colour, the sun, clouds), every active renderer with sun light, a shadow
// map around the camera, fog, emission and scrolling patterns, then the line renderers and the see-through
// surfaces. Needs a current GL context for its whole life; main thread only.
class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return ok_; }
    // Renders into the bound framebuffer with Camera::Main(); with no camera it only clears the screen.
    // `seconds` moves the clouds and water. Each pass is charged to `profiler`.
    void Render(int width, int height, double seconds, FrameProfiler& profiler);
    // Only clears the screen, for a frame whose every pixel something drawn later covers.
    void Skip(int width, int height);
    // Hands what was drawn so far to the driver, through the same bounded queue as the passes' own
    // batches (DriverQueue).
    void HandOver();
    void SetStyle(SceneStyle style) { style_ = style; }
    const SceneFrameStats& stats() const { return stats_; }
    // The surface textures are made by the first frame that draws a 3D scene, not before.
    bool texturesMade() const { return textures_.uploaded(); }

  private:
    struct GpuMesh {
        std::weak_ptr<const engine::Mesh> source;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        bool cullBackFaces = false;
        engine::Vector3 center;
        float radius = 0;
        std::vector<MeshCluster> clusters;
    };
    struct DrawItem {
        const GpuMesh* mesh;
        Mat4 model;
        engine::Vector3 center;
        float radius;
        const engine::Material* material;
        float distance;
        bool visible;
        bool mirrored;
        // The clusters in view, as runs of ranges_ (neighbouring clusters joined into one range).
        size_t firstRange;
        size_t rangeCount;
        int triangles;
        // Some of it lies where the shadow map reaches, so its pixels look the map up.
        bool takesShadow;
    };
    struct IndexRanges {
        std::vector<GLsizei> counts;
        std::vector<const void*> starts;
    };
    // Which textures a surface's pixels read (a picture of one texel is given, not read); one lit
    // program per kind, with and without the shadow map's look-up.
    enum class SurfaceReads { None, Pattern, Detail, PatternAndDetail };
    static constexpr int kSurfaceReadsCount = 4;
    static constexpr int kLitProgramCount = 2 * kSurfaceReadsCount;
    struct LitProgram {
        GlShader shader;
        GLint model = -1, normalMatrix = -1, color = -1, emission = -1, uvTransform = -1, unlit = -1,
              plainPattern = -1;
    };
    struct Light {
        Mat4 viewProjection;
        engine::Vector3 towardsSun;
    };

    const GpuMesh* Upload(const std::shared_ptr<const engine::Mesh>& mesh);
    void ForgetDeadMeshes();
    void Collect(const engine::Vector3& eye, const Mat4& viewProjection, const Mat4& lightViewProjection);
    // Adds the item's clusters that the frustum sees to ranges_, and sets its distance and the rest.
    void CollectClusters(DrawItem& item, const engine::Vector3& eye, const Frustum& view,
                         const Frustum& lightBox);
    void DrawRanges(const DrawItem& item);
    Light SunLight(const engine::Transform& camera) const;
    void DrawShadows(const Light& light);
    void DrawSky(const Mat4& view, const Mat4& projection, const SkyLook& sky,
                 const engine::Vector3& towardsSun, double seconds);
    void SetFrameUniforms(const Mat4& viewProjection, const Light& light, const engine::Vector3& eye,
                          const SkyLook& sky);
    void SetFrameUniforms(const GlShader& lit, const Mat4& viewProjection, const Light& light,
                          const engine::Vector3& eye, const SkyLook& sky);
    static SurfaceReads ReadsOf(Pattern pattern);
    // Makes the lit program for `reads` (with or without shadows) current unless it is already.
    const LitProgram& UseLit(SurfaceReads reads, bool takesShadow);
    // Binds the pattern's surface and detail textures unless they are bound already.
    void BindPattern(Pattern pattern);
    // Skips the item's back faces when its mesh is wound consistently.
    void SetFaceCulling(const DrawItem& item);
    void DrawItems(const std::vector<DrawItem>& items, double seconds, bool skipBackFaces);
    // Counts a draw, and hands the batch to the driver once it holds kDrawsPerBatch.
    void EndOfBatch(int& drawn);
    void DrawFlat(const Mat4& viewProjection);
    void DrawLines(const engine::Vector3& eye);

    bool ok_ = false;
    std::array<LitProgram, kLitProgramCount> lit_;
    GlShader depth_, flat_;
    MultiDrawElements multiDraw_ = nullptr;
    // A day sky, and a night sky with stars: a software rasterizer runs both sides of a branch.
    std::array<GlShader, 2> skies_;
    SurfaceTextures textures_;
    DriverQueue queue_;
    SceneStyle style_ = SceneStyle::Full;
    GLuint emptyVao_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    GLuint lineVao_ = 0, lineVbo_ = 0;
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::vector<DrawItem> opaque_, transparent_;
    IndexRanges ranges_;
    std::vector<float> lineVertices_;
    SceneFrameStats stats_;
    int framesSincePurge_ = 0;
    int boundPattern_ = -1;
    int usedLit_ = -1;
};

}  // namespace window
