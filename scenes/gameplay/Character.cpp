/*
 * Builds a person out of simple meshes hung on a tree of empty joint objects. The legs hang from
 * the root and the arms and neck from the spine, so turning the spine carries the upper body and
 * leaves the legs alone. Each limb's second joint is a child of its first, so a turn at the
 * shoulder or hip carries the whole limb. BuildPerson returns the joints, and BuildWalkingFigure
 * fits the figure to a walker's capsule and hands the joints to WalkAnimation.
 */
#include "scenes/gameplay/Character.h"

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/character/WalkAnimation.h"
#include "platform/vehicle/OnFootCharacter.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
using Size = PersonSize;

namespace {

constexpr int kLimbSegments = 8;
constexpr int kHeadSegments = 10;
constexpr float kWaist = 0.1f;  // the spine's joint above the hip joints

// One set is made per person and shared by its parts, so the pelvis, thighs and shins use the same
// trousers material.
struct Materials {
    std::shared_ptr<Material> skin, hair, shirt, trousers, shoes, headwear;

    explicit Materials(const Outfit& outfit)
        : skin(Material::Make("PersonSkin", outfit.skin)),
          hair(Material::Make("PersonHair", outfit.hair)),
          shirt(Material::Make("PersonShirt", outfit.shirt)),
          trousers(Material::Make("PersonTrousers", outfit.trousers)),
          shoes(Material::Make("PersonShoes", outfit.shoes)),
          headwear(Material::Make("PersonHeadwear", outfit.headwear)) {}
};

// The offset is in the parent's space, so a limb's joint is placed from the joint before it, not
// from the ground.
GameObject* Joint(std::string name, GameObject* parent, Vector3 at) {
    GameObject* joint = GameObject::Create(std::move(name), parent);
    joint->transform().SetLocalPosition(at);
    return joint;
}

GameObject* Drawn(std::string name, GameObject* parent, std::shared_ptr<const Mesh> mesh, Vector3 at,
                  std::shared_ptr<Material> material) {
    return engine::CreateRendered(std::move(name), parent, std::move(mesh), at, {}, std::move(material));
}

// A box narrower at the top or the bottom, with flat faces: a torso or a pelvis.
std::shared_ptr<Mesh> TaperedBox(Vector3 bottom, Vector3 top, std::string name) {
    // In both arguments x and z are full widths, but the y values are the two halves of the
    // height: 0.25 and 0.25 make a chest 0.5 tall, since the unit box's corners lie at plus and
    // minus 0.5.
    auto box = Mesh::Box({1, 1, 1}, std::move(name));
    for (Vector3& v : box->vertices) {
        const Vector3 width = v.y > 0 ? top : bottom;
        v = {v.x * width.x, v.y * (bottom.y + top.y), v.z * width.z};
    }
    // The slanted sides need their normals worked out again, one per face of four corners.
    for (size_t face = 0; face + 3 < box->vertices.size(); face += 4) {
        // The cross product may point into the box, depending on the corner order, so the face's
        // old normal decides the sign.
        const Vector3 n = Vector3::Cross(box->vertices[face + 1] - box->vertices[face],
                                         box->vertices[face + 2] - box->vertices[face])
                              .Normalized();
        const Vector3 outward = Vector3::Dot(n, box->normals[face]) < 0 ? n * -1.0f : n;
        for (size_t corner = 0; corner < 4; ++corner)
            box->normals[face + corner] = outward;
    }
    return box;
}

// A limb segment hanging from its joint.
std::shared_ptr<Mesh> Segment(float radius, float length, std::string name) {
    // Shifted down by half its length so the top end sits at the origin and the piece swings from
    // there.
    return Mesh::Combine(
        {{Mesh::Cylinder(radius, length, kLimbSegments), {0, -length / 2, 0}, Quaternion::Identity()}},
        std::move(name));
}

void BuildHead(GameObject* neck, const Outfit& outfit, const Materials& materials) {
    constexpr float radius = 0.115f;
    // The skull's centre above the neck joint. Headgear is placed here too, so its own offsets
    // count from the middle of the skull.
    const Vector3 centre{0, 0.17f, 0.01f};
    const Quaternion q = Quaternion::Identity();
    auto head = Mesh::Combine({{Mesh::Cylinder(0.05f, 0.1f, kLimbSegments), {0, 0.06f, 0}, q},
                               {Mesh::Sphere(radius, kHeadSegments), centre, q}},
                              "PersonHead");
    Drawn("Head", neck, head, {}, materials.skin);
    // A helmet replaces both the hair mesh and the cap; as the eyes belong to the hair mesh, they
    // are left out with it.
    if (outfit.wears == Headwear::Helmet) {
        auto helmet = Mesh::Combine({{Mesh::Sphere(radius * 1.25f, kHeadSegments), {0, 0.03f, -0.02f}, q},
                                     {Mesh::Box({0.2f, 0.03f, 0.08f}), {0, 0.07f, 0.14f}, q}},
                                    "PersonHelmet");
        Drawn("Helmet", neck, helmet, centre, materials.headwear);
        return;
    }
    // Hair shows below a cap whose peak shades the face; the eyes share the hair's colour and draw.
    const auto eye = Mesh::Box({0.026f, 0.022f, 0.012f});
    // Slightly larger than the skull but set back, so the face stays clear: the hair's front
    // reaches 0.095 ahead of the centre against the skull's 0.115. The eye boxes reach 0.114, just
    // proud of the skull's curve at their place.
    auto hair = Mesh::Combine({{Mesh::Sphere(radius * 1.04f, kHeadSegments), {0, 0.005f, -0.025f}, q},
                               {eye, {-0.04f, 0.02f, 0.108f}, q},
                               {eye, {0.04f, 0.02f, 0.108f}, q}},
                              "PersonHair");
    Drawn("Hair", neck, hair, centre, materials.hair);
    auto cap =
        Mesh::Combine({{Mesh::Sphere(radius * 1.08f, kHeadSegments), {0, 0.035f, -0.01f}, q, {1, 0.8f, 1}},
                       {Mesh::Box({0.19f, 0.02f, 0.12f}), {0, 0.04f, 0.14f}, q}},
                      "PersonCap");
    Drawn("Cap", neck, cap, centre, materials.headwear);
}

void BuildArm(Person& person, int side, const Materials& materials) {
    const float x = (side == 0 ? -1.0f : 1.0f) * Size::shoulderWidth;
    // Shoulder height is measured from the hip joints but the parent is the spine, so the waist
    // comes off: 0.52 - 0.1 = 0.42.
    GameObject* shoulder =
        Joint(side == 0 ? "ShoulderL" : "ShoulderR", person.spine, {x, Size::shoulderHeight - kWaist, 0});
    Drawn("UpperArm", shoulder, Segment(0.055f, Size::upperArm, "PersonUpperArm"), {}, materials.shirt);
    GameObject* elbow = Joint(side == 0 ? "ElbowL" : "ElbowR", shoulder, {0, -Size::upperArm, 0});
    // The bare forearm and the hand are one skin-coloured piece.
    const Quaternion q = Quaternion::Identity();
    // The hand box is 1.3 times the hand's length, so it overlaps the end of the forearm by about
    // 0.01 and shows no gap.
    auto forearm = Mesh::Combine(
        {{Mesh::Cylinder(0.045f, Size::forearm, kLimbSegments), {0, -Size::forearm / 2, 0}, q},
         {Mesh::Box({0.06f, Size::hand * 1.3f, 0.09f}), {0, -Size::forearm - Size::hand / 2, 0.01f}, q}},
        "PersonForearm");
    Drawn("Forearm", elbow, forearm, {}, materials.skin);
    person.shoulders[side] = shoulder;
    person.elbows[side] = elbow;
}

void BuildLeg(Person& person, int side, const Materials& materials) {
    const float x = (side == 0 ? -1.0f : 1.0f) * Size::hipWidth;
    // Hung from the root, not the spine, so leaning the upper body does not swing the legs.
    GameObject* hip = Joint(side == 0 ? "HipL" : "HipR", person.root, {x, 0, 0});
    Drawn("Thigh", hip, Segment(0.075f, Size::thigh, "PersonThigh"), {}, materials.trousers);
    GameObject* knee = Joint(side == 0 ? "KneeL" : "KneeR", hip, {0, -Size::thigh, 0});
    Drawn("Shin", knee, Segment(0.06f, Size::shin, "PersonShin"), {}, materials.trousers);
    // There is no ankle joint, so the foot moves with the shin. The added 0.02 of height lets it
    // overlap the shin's lower end, and the forward shift puts more of its length in front of the
    // leg than behind.
    Drawn("Foot", knee, Mesh::Box({0.1f, Size::ankle + 0.02f, 0.25f}, "PersonFoot"),
          {0, -Size::shin - Size::ankle / 2, 0.05f}, materials.shoes);
    person.hips[side] = hip;
    person.knees[side] = knee;
}

}  // namespace

Person BuildPerson(GameObject* parent, const std::string& name, const Outfit& outfit) {
    const Materials materials(outfit);
    Person person;
    person.root = GameObject::Create(name, parent);
    // Spans from 0.06 below the hip joints to 0.14 above them, which covers the tops of the thighs
    // and overlaps the chest, whose lower edge is at 0.09.
    Drawn("Pelvis", person.root, TaperedBox({0.3f, 0.1f, 0.2f}, {0.34f, 0.1f, 0.21f}, "PersonPelvis"),
          {0, 0.04f, 0}, materials.trousers);
    person.spine = Joint("Spine", person.root, {0, kWaist, 0});
    // Nothing hangs from the chest; the neck and shoulders are its siblings under the spine, so
    // scaling it does not stretch the head or arms.
    person.chest =
        Drawn("Chest", person.spine, TaperedBox({0.32f, 0.25f, 0.2f}, {0.42f, 0.25f, 0.23f}, "PersonChest"),
              {0, 0.24f, 0}, materials.shirt);
    person.neck = Joint("Neck", person.spine, {0, 0.5f, 0});
    BuildHead(person.neck, outfit, materials);
    for (int side = 0; side < 2; ++side) {
        BuildArm(person, side, materials);
        BuildLeg(person, side, materials);
    }
    return person;
}

void BuildWalkingFigure(GameObject* character, platform::vehicle::OnFootCharacter* walker) {
    const Person person = BuildPerson(character, "Figure", Outfit{});
    // The walker's object stands at the middle of its capsule.
    person.root->transform().SetLocalPosition({0, Size::hipHeight - walker->settings.height / 2, 0});
    auto* walk = character->AddComponent<WalkAnimation>();
    walk->walker = walker;
    walk->body = person.root;
    walk->chest = person.chest;
    for (int side = 0; side < 2; ++side)
        walk->sides[side] = {person.shoulders[side], person.elbows[side], person.hips[side],
                             person.knees[side]};
}

}  // namespace scenes::gameplay_scene
