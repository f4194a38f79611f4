/*
 * Draws one frame of the engine's scene with OpenGL from a list of renderers gathered anew each
 * time. Render culls and sorts (uploading meshes on first sight), fills the shadow map, then draws
 * opaque surfaces, lines, the sky and transparent surfaces in that order; the flat style has one
 * plain pass instead. Draw items point into `meshes_` and hold positions in `ranges_`, so neither
 * may lose entries between Collect and the last draw. `usedLit_` and `boundPattern_` mirror what
 * GL has bound, and code that binds a program or pattern texture by another way must set them to
 * -1.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/window/SceneShaders.h"
#include "app/window/SkyLook.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace window {
namespace {

// Position, normal and texture coordinate, interleaved: the layout of every vertex buffer we draw.
void SetVertexLayout() {
    // Records into the vertex array bound now and reads from the array buffer bound now, so both
    // must be bound before the call. A vertex is 8 floats, 32 bytes: position at byte 0, normal at
    // 12, texture coordinate at 24.
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(6 * sizeof(float)));
}

using engine::Vector3;

constexpr int kShadowSize = 1024;
constexpr float kShadowRadius = 50.0f;  // metres around the camera's focus that cast and take shadows
constexpr float kShadowDepth = 600.0f;
// The sky borrows the surface unit for its clouds; the other two units keep their roles through
// the frame.
constexpr GLint kShadowUnit = 0, kSurfaceUnit = 1, kDetailUnit = 2;
// Squares (metres) that scenery merged across a field is culled by.
constexpr float kClusterCell = 100.0f;
// Floors and terrain far larger than the shadowed area take shadows; casting them would only fill the
// map with their own depth.
constexpr float kLargestCaster = 4.0f * kShadowRadius;
// The opaque draws are handed to the driver in batches of this many: a software renderer's threads
// rasterize a batch (the first holds the nearest surfaces, which cover most of the picture) while
// this thread still transforms and bins the next, instead of waiting for the whole pass.
constexpr int kDrawsPerBatch = 24;

Vector3 Rgb(engine::Color c) {
    return {c.r, c.g, c.b};
}

// A picture of one texel has the same colour everywhere, so its texture read can give way to a
// uniform.
bool IsOneTexel(const Picture& picture) {
    return picture.width == 1 && picture.height == 1;
}

// The texel of a one-texel pattern as the shader would read it; patterns that are read leave it unused.
void SetPlainPattern(GLint location, Pattern pattern) {
    // Writes to the program in use, so UseLit must come first. Bytes become 0 to 1: 255 gives 1,
    // 128 about 0.502.
    const Picture& picture = SurfacePicture(pattern);
    if (!IsOneTexel(picture))
        return;
    const auto channel = [&](size_t i) { return static_cast<float>(picture.pixels[i]) / 255.0f; };
    glUniform4f(location, channel(0), channel(1), channel(2), channel(3));
}

// Our meshes' outer faces turn counter-clockwise about their normals in world space, which the
// left-handed view shows clockwise on screen. A mesh whose every triangle agrees with its own normals
// can skip its back faces; one without normals, or wound either way, is drawn from both sides.
bool FacesOutClockwise(const engine::Mesh& mesh) {
    if (mesh.normals.size() != mesh.vertices.size())
        return false;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Upload drops such triangles too, so they have no say in the winding.
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size())
            continue;
        Vector3 outward =
            Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // A triangle squeezed to a line or a point has no direction to compare.
        if (outward.SquaredLength() < 1e-12f)
            continue;
        // Just the sign matters, so neither vector is normalized. One triangle that disagrees, or
        // whose normals cancel out, makes the whole mesh two-sided.
        if (Vector3::Dot(outward, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0)
            return false;
    }
    return true;
}

// Smooth normals by area, for meshes built without them.
std::vector<Vector3> NormalsOf(const engine::Mesh& mesh) {
    if (mesh.normals.size() == mesh.vertices.size())
        return mesh.normals;
    std::vector<Vector3> normals(mesh.vertices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size())
            continue;
        // The cross product is twice as long as the triangle's area, so adding it as it is does
        // the weighting: a triangle of 2 square metres adds a vector of length 4, one of half a
        // square metre adds length 1.
        Vector3 n = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex that no triangle uses, or whose triangles cancel out, has a zero sum that can't be
    // normalized; it gets straight up instead.
    for (Vector3& n : normals)
        n = n.SquaredLength() > 0 ? n.Normalized() : Vector3::Up();
    return normals;
}

// GL_FALSE sends the matrix as it is stored, which GL reads column by column. Like SetVec3, it
// writes to the program in use.
void SetMat4(GLint location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
}
void SetVec3(GLint location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// The object's rotation, turned by the mesh's own spin.
engine::Quaternion SpunRotation(const engine::Renderer& renderer) {
    const engine::Quaternion rotation = renderer.transform().Rotation();
    const float spin = renderer.mesh->spinDegreesPerSecond;
    if (spin == 0)
        return rotation;
    // Wrapped to one turn, so the angle keeps its precision on long runs.
    const double turn = std::fmod(engine::Time::GameTime() * spin, 360.0);
    // The spin stands on the right, so it turns the mesh about its own y axis before the object's
    // rotation tilts it. At 90 degrees a second, 10 seconds make 900 degrees, wrapped to 180.
    return rotation * engine::Quaternion::Euler(0, static_cast<float>(turn), 0);
}

}  // namespace

// `ok_` ends up true only if all the programs built; otherwise Render just clears the screen. A
// shadow map that can't be made doesn't count against it, since the scene can be drawn without
// one.
SceneRenderer::SceneRenderer()
    : depth_("depth", shaders::kDepthVertex, shaders::kDepthFragment),
      flat_("flat", shaders::kFlatVertex, shaders::kFlatFragment),
      multiDraw_(FindMultiDrawElements()) {
    ok_ = depth_.ok() && flat_.ok();
    // Index 0 is the sky without stars and 1 the one with them, as DrawSky picks them.
    for (size_t stars = 0; stars < skies_.size(); ++stars) {
        const std::string fragment =
            std::string(shaders::kSkyVariantDefines[stars]) + shaders::kSkyFragmentBody;
        skies_[stars] = GlShader("sky", shaders::kSkyVertex, fragment.c_str());
        ok_ = ok_ && skies_[stars].ok();
    }
    // Program numbers below kSurfaceReadsCount ignore shadows and those from it upwards take them;
    // the remainder tells which textures are read. UseLit builds the same number as a sum, so the
    // two must change together.
    for (int program = 0; program < kLitProgramCount; ++program) {
        const int reads = program % kSurfaceReadsCount;
        const bool takesShadow = program >= kSurfaceReadsCount;
        const std::string fragment = std::string(shaders::kLitVariantDefines[reads]) +
                                     (takesShadow ? shaders::kTakesShadowDefine : "") +
                                     shaders::kLitFragmentBody;
        LitProgram& lit = lit_[static_cast<size_t>(program)];
        lit.shader = GlShader("lit", shaders::kLitVertex, fragment.c_str());
        // These change from draw to draw, so their locations are looked up once here. The uniforms
        // that hold for a whole frame are found by name when SetFrameUniforms sets them.
        lit.model = lit.shader.Uniform("uModel");
        lit.normalMatrix = lit.shader.Uniform("uNormalMatrix");
        lit.color = lit.shader.Uniform("uColor");
        lit.emission = lit.shader.Uniform("uEmission");
        lit.uvTransform = lit.shader.Uniform("uUvTransform");
        lit.unlit = lit.shader.Uniform("uUnlit");
        lit.plainPattern = lit.shader.Uniform("uPlainPattern");
        ok_ = ok_ && lit.shader.ok();
    }
    // The sky's triangle has no vertex buffers, but core OpenGL still wants a vertex array bound
    // to draw.
    glGenVertexArrays(1, &emptyVao_);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns whether the given depth passes against the stored one
    // instead of the depth itself. Linear filtering can then blend the results of neighbouring
    // texels, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // Depth only: ES (and WebGL2) set this through the list form alone.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Error("window: the shadow map cannot be made; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        // A zero handle is the sign for "no shadows": DrawShadows returns at once and
        // SetFrameUniforms sends a matrix that lights everything. The texture is kept, so there is
        // still something to bind to the shadow unit.
        shadowFramebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    // The vertex array remembers `lineVbo_` as the source of its attributes, so DrawLines can
    // refill the buffer without setting the layout again.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    SetVertexLayout();
    glBindVertexArray(0);
}

// The GL context must still be current here, since these names belong to it.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &lineVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    if (shadowFramebuffer_ != 0)
        glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
}

// Uploads a mesh the first time it is seen and afterwards returns the cached copy, found by
// address. A live mesh is read once, so later edits to its vertices don't reach the GPU. A mesh
// without vertices or indices gives null and leaves nothing in the cache.
const SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const engine::Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    // A mesh at the address of a dead one is a new mesh.
    if (found != meshes_.end() && found->second.source.lock() == mesh)
        return &found->second;
    if (found != meshes_.end()) {
        glDeleteBuffers(1, &found->second.vbo);
        glDeleteBuffers(1, &found->second.ebo);
        glDeleteVertexArrays(1, &found->second.vao);
        meshes_.erase(found);
    }
    if (mesh->vertices.empty() || mesh->indices.empty())
        return nullptr;
    std::vector<Vector3> normals = NormalsOf(*mesh);
    std::vector<float> vertices;
    vertices.reserve(mesh->vertices.size() * 8);
    // The two corners of the bounding box grow from the first vertex, not from zero, so a mesh far
    // from its origin doesn't get a box that reaches back to it.
    Vector3 low = mesh->vertices.front(), high = low;
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vector3 p = mesh->vertices[i];
        engine::Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : engine::Vector2{};
        vertices.insert(vertices.end(),
                        {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y});
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Indices past the vertices would read outside the buffer: drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh->indices.size());
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        if (mesh->indices[t] < mesh->vertices.size() && mesh->indices[t + 1] < mesh->vertices.size() &&
            mesh->indices[t + 2] < mesh->vertices.size()) {
            indices.insert(indices.end(), {mesh->indices[t], mesh->indices[t + 1], mesh->indices[t + 2]});
        }
    }
    // ClusterTriangles needs valid indices, so it comes after the filter above. It reorders the
    // triangles so that a cluster is one unbroken stretch of the index buffer, which lets
    // CollectClusters describe it by a start and a count.
    ClusteredTriangles clustered = ClusterTriangles(mesh->vertices, indices, kClusterCell);
    indices = std::move(clustered.indices);
    GpuMesh gpu;
    gpu.source = mesh;
    gpu.clusters = std::move(clustered.clusters);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.cullBackFaces = FacesOutClockwise(*mesh);
    gpu.center = (low + high) * 0.5f;
    // The sphere goes through the box's corners: a box of 2 by 4 by 4 has a diagonal of 6, so the
    // radius is 3.
    gpu.radius = (high - low).Length() * 0.5f;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    // The index buffer's binding is stored in the vertex array, so the array must be bound before
    // the buffers and released after them.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    glBindVertexArray(0);
    return &meshes_.insert_or_assign(mesh.get(), gpu).first->second;
}

// Runs before Collect. The draw items of the last frame may still point at meshes freed here, but
// Collect clears those lists before anything reads them.
void SceneRenderer::ForgetDeadMeshes() {
    // Scene loads drop their meshes; free the buffers of those now and then rather than every frame.
    if (++framesSincePurge_ < 120)
        return;
    framesSincePurge_ = 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Picks the item's clusters that the camera sees and appends their index ranges to `ranges_`,
// which all items share; the item keeps its first position and its count. It also sets the item's
// distance, triangle count, shadow flag and visibility, so `model` and `radius` must be filled in
// first.
void SceneRenderer::CollectClusters(DrawItem& item, const Vector3& eye, const Frustum& view,
                                    const Frustum& lightBox) {
    // Gets back the object's largest scale, since `item.radius` is the mesh's radius times it. The
    // lower bound avoids dividing by zero for a mesh that is a single point.
    const float scale = item.radius / std::max(item.mesh->radius, 1e-6f);
    item.firstRange = ranges_.counts.size();
    // An item with no cluster in view keeps this distance and sorts behind the visible ones.
    item.distance = std::numeric_limits<float>::max();
    uint32_t runEnd = 0;
    for (const MeshCluster& cluster : item.mesh->clusters) {
        const Vector3 center = item.model.TransformPoint(cluster.center);
        const float radius = cluster.radius * scale;
        if (!view.Sees(center, radius))
            continue;
        item.distance = std::min(item.distance, (center - eye).Length());
        // Asked of clusters in view alone: a wide terrain reads the shadow map when a part on
        // screen lies in the light's box, not because some part behind the camera does.
        item.takesShadow = item.takesShadow || lightBox.Sees(center, radius);
        item.triangles += static_cast<int>(cluster.indexCount / 3);
        // A cluster that follows the last one in the buffer lengthens its range.
        if (ranges_.counts.size() > item.firstRange && runEnd == cluster.firstIndex) {
            ranges_.counts.back() += static_cast<GLsizei>(cluster.indexCount);
        } else {
            ranges_.counts.push_back(static_cast<GLsizei>(cluster.indexCount));
            ranges_.starts.push_back(
                reinterpret_cast<const void*>(static_cast<uintptr_t>(cluster.firstIndex) * sizeof(uint32_t)));
        }
        runEnd = cluster.firstIndex + cluster.indexCount;
    }
    item.rangeCount = ranges_.counts.size() - item.firstRange;
    item.visible = item.rangeCount > 0;
}

// Fills the opaque and transparent lists for one frame. `ranges_` is emptied along with them,
// since the items' positions count from its start.
void SceneRenderer::Collect(const Vector3& eye, const Mat4& viewProjection, const Mat4& lightViewProjection) {
    opaque_.clear();
    transparent_.clear();
    ranges_.counts.clear();
    ranges_.starts.clear();
    Frustum frustum(viewProjection), lightBox(lightViewProjection);
    for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->mesh)
            continue;
        const GpuMesh* mesh = Upload(renderer->mesh);
        if (mesh == nullptr)
            continue;
        const engine::Transform& transform = renderer->transform();
        Vector3 scale = transform.LossyScale();
        DrawItem item{};
        item.mesh = mesh;
        item.model = Mat4::FromPose(transform.Position(), SpunRotation(*renderer), scale);
        item.material = renderer->sharedMaterial().get();
        item.center = item.model.TransformPoint(mesh->center);
        // The largest scale is used so that the sphere still holds the mesh when it is stretched
        // unevenly: radius 2 under a scale of (1, 3, 2) becomes 6.
        item.radius = mesh->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        CollectClusters(item, eye, frustum, lightBox);
        // A mirroring scale turns clockwise triangles counter-clockwise on screen.
        item.mirrored = scale.x * scale.y * scale.z < 0;
        // Counts whole objects out of view, not single clusters.
        stats_.culled += item.visible ? 0 : 1;
        // An object without a material counts as opaque. A transparent one casts no shadow, so it
        // can be dropped when out of view.
        if (item.material != nullptr && item.material->color.a < 0.99f) {
            if (item.visible)
                transparent_.push_back(item);
        } else {
            // Kept when out of view: it may still cast a shadow into it.
            opaque_.push_back(item);
        }
    }
    // Near to far, so hidden pixels fail the depth test before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Far to near, because blending mixes a surface with what is already in the picture behind it.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Builds the light's view of a box around a point ahead of the camera, and the direction back to
// the sun that the shaders use.
SceneRenderer::Light SceneRenderer::SunLight(const engine::Transform& camera) const {
    Vector3 travel = engine::RenderSettings::Current().sunDirection.Normalized();
    if (travel.SquaredLength() < 1e-6f)
        travel = {0, -1, 0};
    // A look rotation needs an up vector that isn't parallel to the direction, so a nearly
    // vertical sun takes the forward axis instead.
    Vector3 up = std::abs(travel.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    engine::Quaternion rotation = engine::Quaternion::LookRotation(travel, up);
    // The focus lies 27.5 metres ahead, so along a level view the 50 metre radius reaches from
    // 22.5 metres behind the camera to 77.5 in front, where shadows are seen.
    Vector3 focus = camera.Position() + camera.Forward() * (kShadowRadius * 0.55f);
    // Move the focus in whole shadow-map texels so that shadow edges do not crawl as the camera moves.
    float texel = 2.0f * kShadowRadius / static_cast<float>(kShadowSize);
    // Rounding is done in the light's own axes, which are those of the map. A texel is 100 / 1024,
    // about 0.098 metres, so an x of 12.34 becomes 126 texels, about 12.305. Depth is left alone,
    // as it doesn't shift the map sideways.
    Vector3 local = rotation.Inverse() * focus;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    focus = rotation * local;
    // Half the depth back from the focus, so things up to about 300 metres towards the sun still
    // cast into the box.
    Vector3 eye = focus - travel * (kShadowDepth * 0.5f);
    Mat4 view = Mat4::View(eye, rotation);
    Mat4 projection = Mat4::Orthographic(kShadowRadius, kShadowRadius, 1.0f, kShadowDepth);
    return {projection * view, -travel};
}

// Draws the casters' depth as the sun sees them. Meshes go in whole, not by their visible ranges,
// because a part outside the camera's view can still throw its shadow into it. The viewport is
// left at the map's size, so Render sets it again.
void SceneRenderer::DrawShadows(const Light& light) {
    if (shadowFramebuffer_ == 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_.id());
    SetMat4(depth_.Uniform("uLightViewProjection"), light.viewProjection);
    GLint model = depth_.Uniform("uModel");
    Frustum box(light.viewProjection);
    // Pushes the stored depth slightly away from the light; without it, surfaces would shade
    // themselves in stripes through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const DrawItem& item : opaque_) {
        // Tests against the light's box and not `item.visible`, for the same reason as the whole
        // meshes.
        if (item.radius > kLargestCaster || !box.Sees(item.center, item.radius))
            continue;
        SetMat4(model, item.model);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowDrawCalls;
        stats_.shadowTriangles += item.mesh->indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Leaving the shadow map hands its draws to the driver anyway; through the queue, they count.
    queue_.HandOver();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawSky(const Mat4& view, const Mat4& projection, const SkyLook& sky,
                            const Vector3& towardsSun, double seconds) {
    // The sky is at infinity: only the camera's turn matters, not where it stands.
    Mat4 turn = view;
    turn.at(0, 3) = turn.at(1, 3) = turn.at(2, 3) = 0;
    // A sky without stars takes the program built without them.
    const GlShader& program = skies_[sky.stars > 0 ? 1 : 0];
    glUseProgram(program.id());
    SetMat4(program.Uniform("uInverseViewProjection"), (projection * turn).Inverse());
    SetVec3(program.Uniform("uSkyColor"), sky.zenith);
    SetVec3(program.Uniform("uHorizonColor"), sky.horizon);
    SetVec3(program.Uniform("uFogColor"), sky.fog);
    SetVec3(program.Uniform("uTowardsSun"), towardsSun);
    SetVec3(program.Uniform("uSunColor"), sky.sunDisc);
    glUniform1f(program.Uniform("uCloudCover"), sky.cloudCover);
    glUniform1f(program.Uniform("uStars"), sky.stars);
    glUniform1f(program.Uniform("uTime"), static_cast<float>(seconds));
    glUniform1i(program.Uniform("uClouds"), kSurfaceUnit);
    glUniform1f(program.Uniform("uCloudScale"), 1.0f / kCloudTileUnits);
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.clouds());
    boundPattern_ = -1;  // the clouds took the surface unit
    // Drawn after the opaque surfaces at the far plane, so only the pixels they left open are shaded.
    glDepthMask(GL_FALSE);
    // The depth buffer is cleared to 1, the depth of the far plane, so the test must let equal
    // depths pass or the sky would vanish.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // glClear obeys this mask as well: were it left off, clearing the depth buffer would do
    // nothing.
    glDepthMask(GL_TRUE);
}

// Uniforms belong to one program, so each lit variant has to be given the frame's values. It must
// run before this frame's DrawItems and DrawLines.
void SceneRenderer::SetFrameUniforms(const Mat4& viewProjection, const Light& light, const Vector3& eye,
                                     const SkyLook& sky) {
    for (const LitProgram& lit : lit_)
        SetFrameUniforms(lit.shader, viewProjection, light, eye, sky);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // The loop above left another program in use, and the texture units may have changed since the
    // last frame, so what was remembered is void.
    boundPattern_ = -1;
    usedLit_ = -1;
}

void SceneRenderer::SetFrameUniforms(const GlShader& lit, const Mat4& viewProjection, const Light& light,
                                     const Vector3& eye, const SkyLook& sky) {
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    glUseProgram(lit.id());
    SetMat4(lit.Uniform("uViewProjection"), viewProjection);
    // Without a shadow map every point reads as lit: the light matrix sends it off the map.
    Mat4 offMap;
    offMap.m.fill(0);
    // Turns any point into (2, 0, 0, 1); an x of 2 lies outside the clip range of -1 to 1, and so
    // beside the map.
    offMap.at(0, 3) = 2.0f;
    offMap.at(3, 3) = 1.0f;
    SetMat4(lit.Uniform("uLightViewProjection"), shadowFramebuffer_ != 0 ? light.viewProjection : offMap);
    SetVec3(lit.Uniform("uCameraPosition"), eye);
    SetVec3(lit.Uniform("uTowardsSun"), light.towardsSun);
    SetVec3(lit.Uniform("uSunColor"), sky.sunLight);
    SetVec3(lit.Uniform("uAmbient"), sky.ambient);
    SetVec3(lit.Uniform("uSkyColor"), sky.zenith);
    SetVec3(lit.Uniform("uFogColor"), sky.fog);
    glUniform1f(lit.Uniform("uFogDensity"), std::max(settings.fogDensity, 0.0f));
    glUniform1f(lit.Uniform("uShadowTexel"), 1.0f / static_cast<float>(kShadowSize));
    glUniform1f(lit.Uniform("uDetailScale"), 1.0f / kDetailTileMetres);
    glUniform1i(lit.Uniform("uShadowMap"), kShadowUnit);
    glUniform1i(lit.Uniform("uSurface"), kSurfaceUnit);
    glUniform1i(lit.Uniform("uDetail"), kDetailUnit);
    // DrawLines turns this on for its own draws and back off.
    glUniform1i(lit.Uniform("uUnlit"), 0);
}

// Picks the variant with the fewest texture reads that still shows the pattern.
SceneRenderer::SurfaceReads SceneRenderer::ReadsOf(Pattern pattern) {
    const bool patterned = !IsOneTexel(SurfacePicture(pattern)),
               detailed = !IsOneTexel(DetailPicture(pattern));
    if (patterned)
        return detailed ? SurfaceReads::PatternAndDetail : SurfaceReads::Pattern;
    return detailed ? SurfaceReads::Detail : SurfaceReads::None;
}

// Returns the program already in use, so the caller can set its uniforms at once. The switch is
// skipped when the last draw used the same variant.
const SceneRenderer::LitProgram& SceneRenderer::UseLit(SurfaceReads reads, bool takesShadow) {
    const int program = static_cast<int>(reads) + (takesShadow ? kSurfaceReadsCount : 0);
    const LitProgram& lit = lit_[static_cast<size_t>(program)];
    if (usedLit_ != program) {
        usedLit_ = program;
        glUseProgram(lit.shader.id());
    }
    return lit;
}

void SceneRenderer::BindPattern(Pattern pattern) {
    if (static_cast<int>(pattern) == boundPattern_)
        return;
    boundPattern_ = static_cast<int>(pattern);
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.surface(pattern));
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.detail(pattern));
}

// Front faces are clockwise on screen, but a mirroring scale swaps that: (-1, 1, 1) has a negative
// product and takes counter-clockwise, while (-1, 1, -1) is just a half turn and keeps clockwise.
void SceneRenderer::SetFaceCulling(const DrawItem& item) {
    if (!item.mesh->cullBackFaces) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
}

// Draws the items in the order given, so the sorting in Collect decides. With `skipBackFaces` it
// changes the culling state from item to item and leaves it as the last one set it; the caller
// restores it.
void SceneRenderer::DrawItems(const std::vector<DrawItem>& items, double seconds, bool skipBackFaces) {
    static const engine::Material plain;
    int drawn = 0;
    for (const DrawItem& item : items) {
        if (!item.visible)
            continue;
        const engine::Material& material = item.material != nullptr ? *item.material : plain;
        Pattern pattern = PatternFor(material.texture);
        // Comes before the uniforms below, because they go to whichever program is in use.
        const LitProgram& lit = UseLit(ReadsOf(pattern), item.takesShadow);
        if (skipBackFaces)
            SetFaceCulling(item);
        SetMat4(lit.model, item.model);
        // Normals need a matrix of their own: under an uneven scale the model matrix would tilt
        // them off their surface.
        std::array<float, 9> normals = NormalMatrix(item.model);
        glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, normals.data());
        glUniform4f(lit.color, material.color.r, material.color.g, material.color.b, material.color.a);
        // The emission colour counts only while the material's keyword is on; otherwise the glow
        // is black.
        Vector3 glow = material.IsKeywordEnabled("_EMISSION") ? Rgb(material.emissionColor) : Vector3{};
        SetVec3(lit.emission, glow);
        SetPlainPattern(lit.plainPattern, pattern);
        BindPattern(pattern);
        Slide slide = SlideOf(pattern);
        // Wrapped to one repeat so that the offset keeps its precision however long the game runs.
        float slideU = static_cast<float>(std::fmod(slide.u * seconds, 1.0));
        // A slide of 0.25 a second gives 2.5 after 10 seconds, wrapped to 0.5; on a repeating
        // pattern the two look the same.
        float slideV = static_cast<float>(std::fmod(slide.v * seconds, 1.0));
        glUniform4f(lit.uvTransform, material.textureScale.x, material.textureScale.y,
                    material.textureOffset.x + slideU, material.textureOffset.y + slideV);
        DrawRanges(item);
        EndOfBatch(drawn);
    }
}

void SceneRenderer::HandOver() {
    queue_.HandOver();
}

// The counter belongs to the calling pass, so batches start afresh with it: hand-overs follow
// draws 24, 48 and so on, and a shorter tail is not handed over here.
void SceneRenderer::EndOfBatch(int& drawn) {
    if (++drawn % kDrawsPerBatch == 0)
        queue_.HandOver();
}

// Counts as one draw call however many ranges the item has. The item must be visible, so there is
// at least one range.
void SceneRenderer::DrawRanges(const DrawItem& item) {
    glBindVertexArray(item.mesh->vao);
    DrawIndexRanges(multiDraw_, ranges_.counts.data() + item.firstRange,
                    ranges_.starts.data() + item.firstRange, static_cast<GLsizei>(item.rangeCount));
    ++stats_.drawCalls;
    stats_.triangles += item.triangles;
}

// Builds the ribbons anew each frame from the lines' positions, two triangles to a segment,
// because they depend on where the camera stands. It borrows a lit program with its lighting
// switched off.
void SceneRenderer::DrawLines(const Vector3& eye) {
    // Unlit: no shadow to look up.
    const LitProgram& lit = UseLit(SurfaceReads::None, false);
    GLint color = lit.color;
    glUniform1i(lit.unlit, 1);
    SetPlainPattern(lit.plainPattern, Pattern::None);
    SetVec3(lit.emission, {});
    glUniform4f(lit.uvTransform, 1, 1, 0, 0);
    SetMat4(lit.model, Mat4{});
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    for (engine::LineRenderer* line : engine::GameObject::FindObjectsOfType<engine::LineRenderer>()) {
        if (!line->IsActiveAndEnabled() || line->positions.size() < 2)
            continue;
        // A flat ribbon facing the camera, or along its object's z axis; a segment along that axis
        // faces the camera. The width eases from start to end over the line's length.
        const bool alongObject = line->alignment == engine::LineAlignment::TransformZ;
        Vector3 facing = line->transform().Forward();
        lineVertices_.clear();
        // A loop gets one more point that the remainder below brings back to the first: 4
        // positions give a count of 5 and 4 segments, the last from position 3 to position 0.
        size_t count = line->positions.size() + (line->loop ? 1 : 0);
        // The full length must be known before the first segment, since widths go by the share of
        // it already travelled.
        float total = 0;
        for (size_t i = 0; i + 1 < count; ++i)
            total += Vector3::Distance(line->positions[i], line->positions[(i + 1) % line->positions.size()]);
        float travelled = 0;
        for (size_t i = 0; i + 1 < count; ++i) {
            Vector3 a = line->positions[i], b = line->positions[(i + 1) % line->positions.size()];
            Vector3 along = (b - a).Normalized();
            Vector3 side = alongObject ? Vector3::Cross(along, facing) : Vector3{};
            if (side.SquaredLength() < 1e-6f)
                side = Vector3::Cross(along, (eye - a).Normalized());
            // Half a unit to either side, so that the ribbon is as wide in all as WidthAt says.
            side = side.Normalized() * 0.5f;
            // For segments of 3 and 1 metres the shares run from 0 to 0.75 and from 0.75 to 1, so
            // neighbours have the same width where they meet. If all points coincide the length is
            // 0, and the fixed shares avoid dividing by it.
            Vector3 sideA = side * line->WidthAt(total > 0 ? travelled / total : 0);
            travelled += Vector3::Distance(a, b);
            Vector3 sideB = side * line->WidthAt(total > 0 ? travelled / total : 1);
            const Vector3 corners[6] = {a - sideA, a + sideA, b + sideB, a - sideA, b + sideB, b - sideB};
            for (const Vector3& p : corners)
                lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, 0, 1, 0, 0, 0});
        }
        if (lineVertices_.empty())
            continue;
        // Respecifying the whole buffer lets the driver give it new storage, so the lines drawn
        // before keep their vertices although all share one buffer.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)),
                     lineVertices_.data(), GL_STREAM_DRAW);
        const engine::Color tint = line->DrawColor();
        glUniform4f(color, tint.r, tint.g, tint.b, tint.a);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size() / 8));
        ++stats_.drawCalls;
    }
    // Transparent items may use this same program later in the frame and would lose their
    // lighting.
    glUniform1i(lit.unlit, 0);
}

// Fills each visible object with its material's colour alone, without light, textures or blending.
// Alpha is forced to 1, so transparent objects come out solid and hide what lies behind them.
void SceneRenderer::DrawFlat(const Mat4& viewProjection) {
    glUseProgram(flat_.id());
    SetMat4(flat_.Uniform("uViewProjection"), viewProjection);
    GLint model = flat_.Uniform("uModel"), color = flat_.Uniform("uColor");
    static const engine::Material plain;
    int drawn = 0;
    for (const std::vector<DrawItem>* items : {&opaque_, &transparent_}) {
        for (const DrawItem& item : *items) {
            if (!item.visible)
                continue;
            const engine::Color& c = (item.material != nullptr ? *item.material : plain).color;
            SetMat4(model, item.model);
            glUniform4f(color, c.r, c.g, c.b, 1);
            DrawRanges(item);
            EndOfBatch(drawn);
        }
    }
}

// Clears the picture and the counts, so neither the last frame nor its figures linger when there
// is nothing to draw.
void SceneRenderer::Skip(int width, int height) {
    stats_ = {};
    glViewport(0, 0, width, height);
    glClearColor(0.08f, 0.09f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The order of the passes matters: shadows before the surfaces that read them, opaque surfaces
// before the sky that fills the gaps, and both before the transparent ones that blend over them.
// The profiler is charged right after the pass it names.
void SceneRenderer::Render(int width, int height, double seconds, FrameProfiler& profiler) {
    ForgetDeadMeshes();
    engine::Camera* camera = engine::Camera::Main();
    if (!ok_ || camera == nullptr || width <= 0 || height <= 0) {
        Skip(width, height);
        return;
    }
    textures_.Upload();
    stats_ = {};
    glViewport(0, 0, width, height);
    const engine::Transform& lens = camera->transform();
    Vector3 eye = lens.Position();
    Mat4 view = Mat4::View(eye, lens.Rotation());
    // Near must be above zero, far beyond near, and the angle short of 180 degrees, or the
    // projection would divide by zero. A camera with near 5 and far 3 gets 5 and 6.
    float nearClip = std::max(camera->nearClip, 0.01f);
    float farClip = std::max(camera->farClip, nearClip + 1.0f);
    float fieldOfView = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    Mat4 projection = Mat4::Perspective(fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                        nearClip, farClip);
    Mat4 viewProjection = projection * view;
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    const SkyLook sky = LookOf(settings.skybox.get(), camera->background, settings);

    // Needed ahead of Collect even in the flat style, because Collect tests the clusters against
    // the light's box.
    Light light = SunLight(lens);
    Collect(eye, viewProjection, light.viewProjection);
    profiler.Charge(FramePass::Culling);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (style_ == SceneStyle::Flat) {
        glClearColor(sky.zenith.x, sky.zenith.y, sky.zenith.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawFlat(viewProjection);
        profiler.Charge(FramePass::Opaque);
        glBindVertexArray(0);
        return;
    }
    DrawShadows(light);
    profiler.Charge(FramePass::Shadows);

    glViewport(0, 0, width, height);
    // The colour is not cleared: the sky paints the pixels that the opaque surfaces leave open.
    glClear(GL_DEPTH_BUFFER_BIT);
    SetFrameUniforms(viewProjection, light, eye, sky);
    DrawItems(opaque_, seconds, true);
    // A ribbon's winding depends on where it is seen from, so lines must be drawn from both sides.
    glDisable(GL_CULL_FACE);
    DrawLines(eye);
    profiler.Charge(FramePass::Opaque);
    DrawSky(view, projection, sky, light.towardsSun, seconds);
    profiler.Charge(FramePass::Sky);
    usedLit_ = -1;  // the sky took the program
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth, but writing their own would
    // let one hide another instead of blending with it.
    glDepthMask(GL_FALSE);
    // The far side of a see-through surface shows through it.
    DrawItems(transparent_, seconds, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    profiler.Charge(FramePass::Transparent);
}

}  // namespace window
