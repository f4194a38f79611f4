#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Colour, texture and keywords of a surface. Renderers share a material unless one asks for its own
// copy, which then changes alone.
struct Material {
    std::string name;
    Color color = Color::White();
    Color emissionColor = Color::Black();
    std::string texture;  // name of a procedural pattern the front end draws ("checker", "stripes", …)
    Vector2 textureOffset;
    Vector2 textureScale{1, 1};
    std::set<std::string, std::less<>> keywords;

    void EnableKeyword(std::string_view keyword) { keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) {
        auto it = keywords.find(keyword);
        if (it != keywords.end())
            keywords.erase(it);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.find(keyword) != keywords.end(); }
    static std::shared_ptr<Material> Make(std::string name, Color color);
};

class GameObject;

// Draws a mesh with one material. Drawn while enabled on an active object.
class Renderer : public Component {
  public:
    std::shared_ptr<const Mesh> mesh;

    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownCopy_ = false;
    }
    // This renderer's own material: copied from the shared one on first use.
    Material& material();

  private:
    std::shared_ptr<Material> material_;
    bool ownCopy_ = false;
};

// How a line's flat ribbon is turned: towards the camera, or along its object's local z axis (a line
// painted on a prop, which keeps its look from every side).
enum class LineAlignment { View, TransformZ };

// A ribbon through world points, drawn with the material's colour tinted by `color`.
class LineRenderer : public Component {
  public:
    std::vector<Vector3> positions;
    std::shared_ptr<Material> material;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    LineAlignment alignment = LineAlignment::View;
    Color color = Color::White();
    bool loop = false;

    // Width at a fraction of the line's length (0 start, 1 end), eased linearly between the two ends.
    float WidthAt(float fraction) const;
    Color DrawColor() const;
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 2000.0f;
    int depth = 0;  // the enabled camera of greatest depth renders
    Color background{0.45f, 0.62f, 0.85f, 1};

    // The camera that renders: enabled, active, greatest depth, the later one on ties.
    static Camera* Main();
};

// Scene-wide drawing settings: the sky material and light.
struct RenderSettings {
    std::shared_ptr<Material> skybox;
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    Vector3 sunDirection{-0.4f, -1.0f, -0.3f};
    Color fog{0.7f, 0.8f, 0.9f, 1};
    float fogDensity = 0.002f;

    static RenderSettings& Current();
};

// An animation controller by name, with the lengths of its clips.
struct AnimatorController {
    std::string name;
    std::map<std::string, double, std::less<>> clipLengths;
};

// Parameters the game sets and the front end reads. No skeletons: props animate by their behaviours.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> controller;

    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name) { triggers_.emplace(name); }
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    // Back to the controller's defaults.
    void Rebind();
    int RebindCount() const { return rebinds_; }
    double ClipLength(std::string_view clip) const;

  private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> triggers_;
    int rebinds_ = 0;
};

// A new object under parent that draws mesh with a shared material, placed by its local pose.
GameObject* CreateRendered(std::string name, GameObject* parent, std::shared_ptr<const Mesh> mesh,
                           Vector3 localPosition, Vector3 localEulerDegrees,
                           std::shared_ptr<Material> material);

}  // namespace engine
