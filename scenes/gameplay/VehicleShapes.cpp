/*
 * Builds a vehicle's visible body and wheels out of boxes, balls and rods, with positions derived
 * from the physics tuning. BuildVehicleShape turns the tuning into a Frame, lets the builder for
 * the vehicle number fill a Kit, then merges the Kit's parts into one mesh per finish. BuildWheels
 * follows, adding a pivot and tyre per wheel and registering them with a WheelPoses component on
 * the model's parent. Each builder also returns the mounts that go with its body, measured from
 * the same Frame. The vehicle number picks builder, accent and wheel look alike, so their orders
 * must agree.
 */
#include "scenes/gameplay/VehicleShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math/PortableMath.h"
#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "scenes/gameplay/Vehicles.h"
#include "scenes/gameplay/WheelPoses.h"

namespace scenes::gameplay_scene {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
using platform::vehicle::VehicleTuning;

namespace {

// The values index Kit::parts and kFinishNames, so a new finish goes before kFinishCount and needs
// a name there and a case in FinishMaterial.
enum Finish { kPaint, kAccent, kTrim, kGlass, kChrome, kLamp, kFinishCount };

// Unit shapes, scaled into place: every part of a body is one of these.
const std::shared_ptr<Mesh>& UnitBox() {
    // Made on first use and then shared by every box part; the size given to a part becomes its
    // scale.
    static const auto mesh = Mesh::Box({1, 1, 1}, "VehiclePart");
    return mesh;
}
const std::shared_ptr<Mesh>& UnitBall() {
    // The radius is half a unit so that the scale reads as full width: a size of 0.2 gives a ball
    // 0.2 m across.
    static const auto mesh = Mesh::Sphere(0.5f, 12, "VehiclePart");
    return mesh;
}
const std::shared_ptr<Mesh>& UnitRod() {
    // One unit across and one long, standing along y. Tube relies on that axis when it turns the
    // rod.
    static const auto mesh = Mesh::Cylinder(0.5f, 1, 10, "VehiclePart");
    return mesh;
}

// The parts of one body, sorted by finish so each finish becomes a single mesh.
struct Kit {
    std::array<std::vector<Mesh::Part>, kFinishCount> parts;

    // Sizes are full extents, not halves, and euler is in degrees.
    void Box(Finish finish, Vector3 size, Vector3 centre, Vector3 euler = {}) {
        parts[finish].push_back({UnitBox(), centre, Quaternion::Euler(euler), size});
    }
    void Ball(Finish finish, Vector3 size, Vector3 centre) {
        parts[finish].push_back({UnitBall(), centre, Quaternion::Identity(), size});
    }
    // A round bar from one point to another.
    void Tube(Finish finish, Vector3 from, Vector3 to, float radius) {
        // The two ends must differ, because the direction is found by dividing by the length.
        const Vector3 along = to - from;
        const float length = along.Length();
        const Vector3 direction = along / length;
        // Turns the rod's y axis onto the wanted direction. A tailpipe of radius 0.06 runs 0.45 m
        // straight back, so it is turned 90 degrees about the x axis and scaled to {0.12, 0.45,
        // 0.12}.
        const Vector3 axis = Vector3::Cross(Vector3::Up(), direction);
        // Rounding can push the dot product slightly past 1, where the arc cosine has no value,
        // hence the clamp.
        const float angle =
            engine::math::Acos(std::clamp(Vector3::Dot(Vector3::Up(), direction), -1.0f, 1.0f));
        // For a vertical tube the cross product vanishes and gives no axis. No turn is needed
        // then, even for one pointing down, as the rod looks the same from both ends.
        const Quaternion turn = axis.Length() > 1e-5f
                                    ? Quaternion::AngleAxis(angle * 180 / std::numbers::pi_v<float>, axis)
                                    : Quaternion::Identity();
        parts[finish].push_back({UnitRod(), (from + to) * 0.5f, turn, {2 * radius, length, 2 * radius}});
    }
    // Parts on both sides: `make` gets +1 and -1 for the x side.
    template <class Make>
    void Pair(Make make) {
        make(1.0f);
        make(-1.0f);
    }
};

// The chassis box and the wheels of a tuning, in metres in the vehicle's frame.
struct Frame {
    // w and l are half extents, which is why builders write 2 * f.w for a full width. cy is the
    // height of the chassis box's centre, and front and rear are the z of its ends.
    float w, l, cy, top, bottom, front, rear;
    float hubY, r, tyreWidth, track, frontAxle, rearAxle;

    explicit Frame(const VehicleTuning& t) {
        const Vector3 half = engine::FromBullet(t.chassisHalfExtents);
        const Vector3 offset = engine::FromBullet(t.chassisOffset);
        w = half.x, l = half.z, cy = offset.y;
        top = cy + half.y, bottom = cy - half.y;
        front = offset.z + half.z, rear = offset.z - half.z;
        // The tuning needs at least one wheel, with a front one first in the list and a rear one
        // last, since the axle positions are read from those two.
        const auto& first = t.wheels.front().connection;
        // The hub hangs one rest length below the point where the suspension is attached. Ride
        // height in every body is measured from here.
        hubY = first.y() - t.suspensionRestLength;
        r = t.wheelRadius, tyreWidth = t.wheelWidth, track = std::abs(first.x());
        frontAxle = first.z(), rearAxle = t.wheels.back().connection.z();
    }
};

// The lower body from the sill to the beltline, cut away over each axle so the wheels show.
void ArchedBody(Kit& kit, const Frame& f, float halfWidth, float sill, float belt, float front, float rear) {
    // The opening reaches 1.2 radii each way from the axle, leaving a gap of a fifth of a radius
    // in front of and behind the tyre.
    const float reach = f.r * 1.2f;
    // The arch clears the tyre by 0.15 radii, but stays at least 5 cm under the beltline so a
    // strip of body remains above the wheel. With a hub at 0, a radius of 0.4 and a belt at 0.45,
    // the limit wins: 0.40 instead of 0.46.
    const float archTop = std::min(f.hubY + f.r * 1.15f, belt - 0.05f);
    auto slab = [&](float from, float to, float bottom) {
        if (to > from)
            kit.Box(kPaint, {2 * halfWidth, belt - bottom, to - from},
                    {0, (belt + bottom) / 2, (from + to) / 2});
    };
    // Five slabs from tail to nose share their edges, so the body has no gaps. One whose end isn't
    // ahead of its start is skipped, as happens when the body ends within reach of an axle.
    slab(rear, f.rearAxle - reach, sill);
    slab(f.rearAxle - reach, f.rearAxle + reach, archTop);
    slab(f.rearAxle + reach, f.frontAxle - reach, sill);
    slab(f.frontAxle - reach, f.frontAxle + reach, archTop);
    slab(f.frontAxle + reach, front, sill);
}

void Bumpers(Kit& kit, const Frame& f, float halfWidth, float y, Finish finish = kChrome) {
    // Centred on the chassis end, so half the 0.14 m depth stands out beyond it.
    kit.Box(finish, {2 * halfWidth, 0.12f, 0.14f}, {0, y, f.front});
    kit.Box(finish, {2 * halfWidth, 0.12f, 0.14f}, {0, y, f.rear});
}

// A glass cabin with its roof on top.
void Cabin(Kit& kit, float halfWidth, float bottom, float height, float length, float z) {
    // The roof slab adds 0.07 m, so the cabin's top is at bottom + height + 0.07. Builders place
    // their roof mount by that sum: the coupe's 0.36 cabin puts it at belt + 0.43. Change one and
    // the other must follow.
    kit.Box(kGlass, {2 * halfWidth, height, length}, {0, bottom + height / 2, z});
    kit.Box(kPaint, {2 * halfWidth * 1.03f, 0.07f, length * 0.92f}, {0, bottom + height + 0.035f, z});
}

// A tailpipe pointing backwards, ending at `mouth`.
void Tailpipe(Kit& kit, Vector3 mouth, float radius) {
    // The pipe starts 0.45 m ahead of its mouth, so its front end is buried in the body.
    kit.Tube(kChrome, mouth + Vector3{0, 0, 0.45f}, mouth, radius);
}

VehicleMounts Round(Kit& kit, const Frame& f) {
    // A rounded tub: a long ball over a flat floor.
    const float sill = f.hubY - 0.05f;
    // Taller than the gap it fills: if cy is 0.4 above the sill the ball is 0.6 high and spans
    // from 0.05 below the sill to 0.55 above it.
    kit.Ball(kPaint, {2 * f.w * 0.92f, (f.cy - sill) * 1.5f, 2 * f.l * 0.98f},
             {0, (f.cy + sill) / 2 + 0.05f, 0});
    kit.Box(kTrim, {2 * f.w * 0.8f, 0.06f, 2 * f.l * 0.7f}, {0, sill, 0});
    for (float axle : {f.frontAxle, f.rearAxle})
        kit.Pair([&](float s) {
            // Each wing is centred 0.45 radii above the hub and 0.8 radii tall each way, so it
            // tops out a quarter radius above the tyre.
            kit.Ball(kPaint, {f.tyreWidth + 0.3f, f.r * 1.6f, f.r * 2.7f},
                     {s * f.track, f.hubY + f.r * 0.45f, axle});
        });
    // The window band is a wider, lower dome poking out of the painted one.
    const float domeY = f.cy + 0.1f;
    kit.Ball(kPaint, {2 * f.w * 0.85f, 1.0f, 2 * f.l * 0.6f}, {0, domeY, -0.15f});
    // Spans domeY - 0.25 to domeY + 0.45, while the painted dome goes up to domeY + 0.5. The paint
    // therefore shows again on top as a roof, and the roof mount below uses that same 0.5.
    kit.Ball(kGlass, {2 * f.w * 0.87f, 0.7f, 2 * f.l * 0.62f}, {0, domeY + 0.1f, -0.15f});
    kit.Pair([&](float s) {
        kit.Ball(kLamp, {0.22f, 0.22f, 0.14f}, {s * f.track, f.hubY + f.r * 0.75f, f.frontAxle + f.r * 1.2f});
    });
    // Scaling by 0.93 pulls both bumpers towards the middle, which relies on the front having a
    // positive z and the rear a negative one.
    for (float end : {f.front, f.rear})
        kit.Box(kChrome, {2 * f.w * 0.8f, 0.1f, 0.12f}, {0, f.hubY + 0.05f, end * 0.93f});
    // One point serves both the drawn pipe and the returned mount, so that they can't drift apart.
    // The other builders do the same.
    const Vector3 pipe{-0.4f, f.hubY - 0.05f, f.rear - 0.05f};
    Tailpipe(kit, pipe, 0.06f);
    return {{0, domeY + 0.5f, -0.15f},
            f.w * 0.42f,
            pipe,
            0.12f,
            {f.track, f.hubY + f.r * 0.8f, f.rearAxle - f.r * 1.32f},
            {0.16f, 0.2f, 0.06f}};
}

VehicleMounts HotRod(Kit& kit, const Frame& f) {
    kit.Pair([&](float s) {
        kit.Box(kTrim, {0.12f, 0.14f, 2 * f.l * 0.95f}, {s * 0.45f, f.hubY + 0.05f, 0});
    });
    const float tubBottom = f.hubY - 0.05f, tubTop = f.cy + 0.15f;
    // Fixed in width but tied to the tail: the tub runs from 0.2 to 2.2 m ahead of the chassis
    // end.
    kit.Box(kPaint, {1.24f, tubTop - tubBottom, 2.0f}, {0, (tubTop + tubBottom) / 2, f.rear + 1.2f});
    kit.Box(kPaint, {0.84f, 0.4f, 1.4f}, {0, f.hubY + 0.3f, 0.9f});
    // The tub is 0.62 m wide on each side, so a 0.02 strip centred at 0.63 lies exactly on its
    // flank.
    kit.Pair([&](float s) { kit.Box(kAccent, {0.02f, 0.1f, 1.3f}, {s * 0.63f, f.cy, f.rear + 1.3f}); });
    // The engine stands out of the bonnet: block, blower and its intakes, headers down the sides.
    kit.Box(kTrim, {0.6f, 0.4f, 0.9f}, {0, f.hubY + 0.6f, 0.85f});
    kit.Box(kChrome, {0.36f, 0.2f, 0.5f}, {0, f.hubY + 0.9f, 0.85f});
    for (float z : {0.72f, 0.98f})
        kit.Tube(kChrome, {0, f.hubY + 0.95f, z}, {0, f.hubY + 1.2f, z}, 0.09f);
    // Three headers slope down and back on each side, ending at z = 0.3, 0.55 and 0.8. The long
    // side pipe starts where the rearmost one ends.
    kit.Pair([&](float s) {
        for (float z : {0.6f, 0.85f, 1.1f})
            kit.Tube(kChrome, {s * 0.3f, f.hubY + 0.55f, z}, {s * 0.55f, f.hubY + 0.1f, z - 0.3f}, 0.04f);
        kit.Tube(kChrome, {s * 0.55f, f.hubY + 0.1f, 0.3f}, {s * 0.55f, f.hubY - 0.02f, f.rear + 0.3f},
                 0.05f);
    });
    kit.Box(kChrome, {0.7f, 0.55f, 0.1f}, {0, f.hubY + 0.35f, f.front - 0.45f});
    kit.Box(kTrim, {2 * f.track, 0.08f, 0.1f}, {0, f.hubY, f.frontAxle});
    kit.Pair([&](float s) {
        kit.Ball(kLamp, {0.2f, 0.2f, 0.14f}, {s * 0.5f, f.hubY + 0.45f, f.front - 0.5f});
    });
    Cabin(kit, 0.58f, tubTop, 0.28f, 0.9f, f.rear + 1.45f);
    // The underside of each rear mudguard is r + 0.04 above the hub, 4 cm over a full-size tyre.
    // The rear wheels of this body keep a radius scale of 1.
    kit.Pair([&](float s) {
        kit.Box(kPaint, {0.42f, 0.16f, f.r * 2.5f}, {s * f.track, f.hubY + f.r + 0.12f, f.rearAxle});
    });
    const Vector3 pipe{0, f.hubY - 0.02f, f.rear + 0.1f};
    // Two pipes are drawn at x = 0.2 and -0.2, but the mount is the single point midway between
    // them.
    kit.Pair([&](float s) { Tailpipe(kit, {s * 0.2f, pipe.y, pipe.z}, 0.05f); });
    return {{0, tubTop + 0.35f, f.rear + 1.45f}, f.w * 0.4f,           pipe, 0.13f,
            {0.4f, f.cy, f.rear + 0.17f},        {0.18f, 0.12f, 0.06f}};
}

VehicleMounts Coupe(Kit& kit, const Frame& f) {
    const float belt = f.cy + 0.1f;
    ArchedBody(kit, f, f.w * 0.98f, f.hubY - 0.1f, belt, f.front, f.rear);
    kit.Box(kPaint, {2 * f.w * 0.9f, 0.08f, 1.0f}, {0, belt + 0.02f, f.front - 0.55f}, {6, 0, 0});
    // The windscreen: tilted 31 degrees, the 0.72 m pane covers about 0.62 m in z and 0.37 m in
    // height, enough to bridge from the beltline to the top of the 0.36 m cabin whose front is at
    // z = 0.2.
    kit.Box(kGlass, {2 * f.w * 0.76f, 0.05f, 0.72f}, {0, belt + 0.18f, 0.5f}, {31, 0, 0});
    Cabin(kit, f.w * 0.78f, belt, 0.36f, 1.4f, -0.5f);
    kit.Box(kAccent, {2 * f.w * 0.9f, 0.05f, 0.25f}, {0, belt + 0.08f, f.rear + 0.15f});
    // The bonnet stripes take the same 6 degree tilt as the bonnet, or they would sink into it at
    // one end. The roof stripes are centred at belt + 0.44, resting on the roof's top at belt +
    // 0.43.
    kit.Pair([&](float s) {
        // Twin stripes over the bonnet, the roof and the boot.
        kit.Box(kAccent, {0.12f, 0.02f, f.front - 0.8f}, {s * 0.12f, belt + 0.07f, (f.front + 0.8f) / 2},
                {6, 0, 0});
        kit.Box(kAccent, {0.12f, 0.02f, 1.2f}, {s * 0.12f, belt + 0.44f, -0.5f});
        kit.Box(kAccent, {0.12f, 0.02f, 0.9f}, {s * 0.12f, belt + 0.01f, f.rear + 0.6f});
        kit.Box(kLamp, {0.34f, 0.08f, 0.05f}, {s * 0.6f, f.cy, f.front});
    });
    kit.Box(kTrim, {1.0f, 0.12f, 0.05f}, {0, f.hubY + 0.1f, f.front});
    const Vector3 pipe{0, f.hubY - 0.03f, f.rear - 0.02f};
    kit.Pair([&](float s) { Tailpipe(kit, {s * 0.35f, pipe.y, pipe.z}, 0.05f); });
    return {{0, belt + 0.43f, -0.5f}, f.w * 0.45f, pipe, 0.14f, {0.62f, f.cy + 0.02f, f.rear - 0.03f},
            {0.36f, 0.09f, 0.06f}};
}

VehicleMounts Pickup(Kit& kit, const Frame& f) {
    // cabBack is the dividing line: the bed fills everything behind it and the raised cab base
    // begins there.
    const float belt = f.cy + 0.05f, cabBack = -0.45f;
    ArchedBody(kit, f, f.w, f.hubY - 0.05f, belt, f.front, f.rear);
    // The bed: a liner, its walls and the tailgate behind the cab.
    const float bedLength = cabBack - f.rear, bedZ = (cabBack + f.rear) / 2;
    kit.Box(kTrim, {2 * f.w * 0.88f, 0.02f, bedLength * 0.96f}, {0, belt + 0.01f, bedZ});
    // The walls are 0.08 thick and centred 0.04 inside the width, which makes their outer faces
    // flush with the body. The tailgate is set in from the tail in the same way.
    kit.Pair([&](float s) {
        kit.Box(kPaint, {0.08f, 0.4f, bedLength}, {s * (f.w - 0.04f), belt + 0.2f, bedZ});
    });
    kit.Box(kPaint, {2 * f.w, 0.4f, 0.08f}, {0, belt + 0.2f, f.rear + 0.04f});
    kit.Box(kChrome, {2 * f.w * 0.9f, 0.05f, 0.05f}, {0, belt + 0.42f, f.rear + 0.04f});
    const float hoodStart = 0.95f;
    kit.Box(kPaint, {2 * f.w * 0.98f, 0.2f, f.front - hoodStart},
            {0, belt + 0.1f, (f.front + hoodStart) / 2});
    kit.Box(kPaint, {2 * f.w * 0.98f, 0.25f, hoodStart - cabBack},
            {0, belt + 0.125f, (hoodStart + cabBack) / 2});
    // Stands on the 0.25 m cab base instead of the beltline, so the roof mount is at belt + 0.25 +
    // 0.45 + 0.07, plus a centimetre.
    Cabin(kit, f.w * 0.92f, belt + 0.25f, 0.45f, 1.2f, 0.2f);
    kit.Box(kChrome, {1.5f, 0.35f, 0.06f}, {0, belt - 0.05f, f.front});
    Bumpers(kit, f, f.w, f.hubY + 0.05f);
    kit.Pair([&](float s) {
        kit.Box(kLamp, {0.28f, 0.18f, 0.05f}, {s * 0.72f, belt + 0.05f, f.front + 0.01f});
    });
    const Vector3 pipe{-0.6f, f.hubY - 0.05f, f.rear - 0.02f};
    Tailpipe(kit, pipe, 0.06f);
    return {{0, belt + 0.78f, 0.2f}, f.w * 0.45f, pipe, 0.13f, {f.w - 0.1f, belt + 0.15f, f.rear - 0.01f},
            {0.12f, 0.3f, 0.06f}};
}

VehicleMounts Muscle(Kit& kit, const Frame& f) {
    const float belt = f.cy + 0.15f;
    ArchedBody(kit, f, f.w, f.hubY - 0.08f, belt, f.front, f.rear);
    Cabin(kit, f.w * 0.8f, belt, 0.34f, 1.2f, -0.5f);
    // The bonnet scoop rests on the beltline and ends at z = 1.45; the dark plate after it covers
    // z 1.45 to 1.47 and so forms the scoop's mouth.
    kit.Box(kAccent, {0.5f, 0.12f, 0.7f}, {0, belt + 0.06f, 1.1f});
    kit.Box(kTrim, {0.4f, 0.08f, 0.02f}, {0, belt + 0.07f, 1.46f});
    kit.Pair([&](float s) {
        // The lower stripes run along the whole beltline and pass under the cabin. The second pair
        // picks them up again on the roof, whose top is at belt + 0.41.
        kit.Box(kAccent, {0.16f, 0.02f, 2 * f.l * 0.98f}, {s * 0.2f, belt + 0.01f, 0});
        kit.Box(kAccent, {0.16f, 0.02f, 1.1f}, {s * 0.2f, belt + 0.415f, -0.5f});
        for (float x : {0.5f, 0.75f})
            kit.Ball(kLamp, {0.18f, 0.18f, 0.08f}, {s * x, f.cy + 0.02f, f.front});
    });
    kit.Box(kAccent, {2 * f.w * 0.9f, 0.1f, 0.2f}, {0, belt + 0.05f, f.rear + 0.12f});
    kit.Box(kTrim, {1.1f, 0.16f, 0.04f}, {0, f.cy + 0.02f, f.front});
    Bumpers(kit, f, f.w, f.hubY + 0.02f);
    const Vector3 pipe{0, f.hubY - 0.02f, f.rear - 0.03f};
    kit.Pair([&](float s) { Tailpipe(kit, {s * 0.5f, pipe.y, pipe.z}, 0.06f); });
    return {{0, belt + 0.42f, -0.5f}, f.w * 0.45f, pipe, 0.15f, {0.45f, f.cy + 0.05f, f.rear - 0.03f},
            {0.6f, 0.1f, 0.06f}};
}

VehicleMounts Rally(Kit& kit, const Frame& f) {
    const float belt = f.cy + 0.1f;
    ArchedBody(kit, f, f.w * 0.96f, f.hubY - 0.05f, belt, f.front, f.rear);
    for (float axle : {f.frontAxle, f.rearAxle})
        kit.Pair([&](float s) {
            // The underside of the flare is 1.15 radii above the hub, the same height ArchedBody
            // gives the arch unless the beltline limits it.
            kit.Box(kTrim, {f.tyreWidth + 0.2f, 0.1f, f.r * 2.4f},
                    {s * f.track, f.hubY + f.r * 1.15f + 0.05f, axle});
            // Mud flaps, hanging 0.1 m behind each tyre.
            kit.Box(kTrim, {0.3f, 0.3f, 0.03f}, {s * f.track, f.hubY, axle - f.r - 0.1f});
        });
    Cabin(kit, f.w * 0.9f, belt, 0.45f, 2.2f, -0.45f);
    kit.Pair([&](float s) {
        kit.Box(kAccent, {0.02f, 0.12f, 2 * f.l * 0.85f}, {s * f.w * 0.97f, f.cy, 0});
        for (float x : {0.25f, 0.6f})
            kit.Tube(kLamp, {s * x, belt + 0.05f, f.front - 0.05f}, {s * x, belt + 0.05f, f.front + 0.03f},
                     0.09f);
        kit.Box(kTrim, {0.05f, 0.05f, 2.0f}, {s * f.w * 0.7f, belt + 0.55f, -0.45f});
        // The posts reach up to belt + 0.675, inside the wing, whose underside is at belt + 0.655,
        // so no gap shows between them.
        kit.Box(kTrim, {0.05f, 0.15f, 0.05f}, {s * 0.6f, belt + 0.6f, f.rear + 0.3f});
    });
    kit.Box(kAccent, {2 * f.w * 0.9f, 0.05f, 0.35f}, {0, belt + 0.68f, f.rear + 0.3f});
    kit.Box(kChrome, {1.4f, 0.3f, 0.06f}, {0, f.hubY + 0.2f, f.front + 0.08f});
    const Vector3 pipe{0.55f, f.hubY, f.rear - 0.02f};
    Tailpipe(kit, pipe, 0.06f);
    return {{0, belt + 0.53f, -0.2f}, f.w * 0.45f, pipe, 0.13f, {0.7f, belt - 0.05f, f.rear - 0.03f},
            {0.2f, 0.2f, 0.06f}};
}

VehicleMounts Monster(Kit& kit, const Frame& f) {
    kit.Pair([&](float s) { kit.Box(kTrim, {0.15f, 0.2f, 2 * f.l * 0.9f}, {s * 0.5f, f.bottom - 0.1f, 0}); });
    // The body starts at the chassis bottom instead of near the hubs, so it is one plain box with
    // no arches cut into it.
    const float sill = f.bottom, belt = f.cy + 0.15f, cabBack = -0.4f;
    kit.Box(kPaint, {2 * f.w, belt - sill, 2 * f.l}, {0, (belt + sill) / 2, 0});
    for (float axle : {f.frontAxle, f.rearAxle})
        kit.Pair([&](float s) {
            kit.Box(kTrim, {f.tyreWidth + 0.25f, 0.12f, f.r * 2.3f}, {s * f.track, sill + 0.05f, axle});
        });
    kit.Box(kPaint, {2 * f.w * 0.98f, 0.2f, f.front - 0.9f}, {0, belt + 0.1f, (f.front + 0.9f) / 2});
    Cabin(kit, f.w * 0.9f, belt, 0.5f, 1.25f, 0.25f);
    kit.Pair([&](float s) {
        kit.Box(kAccent, {0.02f, 0.18f, 2 * f.l * 0.9f}, {s * f.w * 1.005f, f.cy, 0});
        // Uprights of a roll bar behind the cab. The crossbar that follows joins their tops, so it
        // has to keep the same height and z.
        kit.Tube(kChrome, {s * 0.55f, belt, cabBack - 0.2f}, {s * 0.55f, belt + 0.7f, cabBack - 0.2f}, 0.05f);
    });
    kit.Tube(kChrome, {-0.55f, belt + 0.7f, cabBack - 0.2f}, {0.55f, belt + 0.7f, cabBack - 0.2f}, 0.05f);
    // Five lamps at x = -0.5, -0.25, 0, 0.25 and 0.5. Their lower edges sink 2 cm into the light
    // bar, which is drawn after them.
    for (int lamp = 0; lamp < 5; ++lamp)
        kit.Box(kLamp, {0.16f, 0.1f, 0.08f}, {-0.5f + 0.25f * static_cast<float>(lamp), belt + 0.65f, 0.55f});
    kit.Box(kTrim, {1.3f, 0.06f, 0.1f}, {0, belt + 0.59f, 0.55f});
    kit.Box(kChrome, {1.6f, 0.3f, 0.06f}, {0, belt - 0.1f, f.front});
    kit.Pair([&](float s) { kit.Box(kLamp, {0.3f, 0.16f, 0.05f}, {s * 0.8f, belt, f.front + 0.01f}); });
    const Vector3 pipe{0, sill + 0.15f, f.rear - 0.02f};
    Tailpipe(kit, pipe, 0.08f);
    return {{0, belt + 0.58f, 0.25f}, f.w * 0.4f, pipe, 0.18f, {1.0f, belt - 0.1f, f.rear - 0.03f},
            {0.16f, 0.3f, 0.06f}};
}

// Open: the rider sits on the chassis a little behind its middle, inside the cage.
VehicleMounts Buggy(Kit& kit, const Frame& f) {
    // Seat, side pods and the rear hoop are all placed from this z, so moving it moves them
    // together.
    const float seatZ = -0.2f * f.l;
    kit.Box(kTrim, {2 * f.w * 0.85f, 0.08f, 2 * f.l * 0.85f}, {0, f.bottom + 0.04f, 0});
    kit.Pair([&](float s) {
        kit.Box(kPaint, {0.22f, 0.35f, 1.5f}, {s * (f.w - 0.11f), f.cy - 0.05f, seatZ});
    });
    kit.Box(kPaint, {2 * f.w * 0.7f, 0.25f, 0.8f}, {0, f.cy, f.front - 0.4f}, {8, 0, 0});
    kit.Box(kTrim, {0.6f, 0.12f, 0.6f}, {0, f.top - 0.06f, seatZ});
    kit.Box(kTrim, {0.6f, 0.7f, 0.12f}, {0, f.top + 0.3f, seatZ - 0.42f});
    // Shared by all the cage tubes below so that their ends meet. The top is 1.05 m above the
    // chassis to leave room for the seated rider.
    const float hoopBack = seatZ - 0.55f, hoopFront = 0.5f, cageTop = f.top + 1.05f;
    kit.Pair([&](float s) {
        kit.Tube(kAccent, {s * 0.62f, f.top - 0.3f, hoopBack}, {s * 0.55f, cageTop, hoopBack}, 0.04f);
        kit.Tube(kAccent, {s * 0.65f, f.top - 0.1f, hoopFront},
                 {s * 0.55f, cageTop - 0.05f, hoopFront - 0.3f}, 0.04f);
        kit.Tube(kAccent, {s * 0.55f, cageTop, hoopBack}, {s * 0.55f, cageTop - 0.05f, hoopFront - 0.3f},
                 0.04f);
        kit.Tube(kAccent, {s * 0.55f, cageTop, hoopBack}, {s * 0.4f, f.cy, f.rear + 0.2f}, 0.035f);
        kit.Tube(kAccent, {s * 0.65f, f.top - 0.1f, hoopFront}, {s * 0.62f, f.top - 0.3f, hoopBack}, 0.035f);
        kit.Ball(kLamp, {0.14f, 0.14f, 0.1f}, {s * 0.25f, cageTop, hoopFront - 0.25f});
    });
    kit.Tube(kAccent, {-0.55f, cageTop, hoopBack}, {0.55f, cageTop, hoopBack}, 0.04f);
    kit.Tube(kAccent, {-0.55f, cageTop - 0.05f, hoopFront - 0.3f}, {0.55f, cageTop - 0.05f, hoopFront - 0.3f},
             0.04f);
    // The diagonal brace crosses the hoop from one side to the other, so it is drawn once and not
    // mirrored.
    kit.Tube(kAccent, {-0.6f, f.top - 0.2f, hoopBack}, {0.55f, cageTop, hoopBack}, 0.03f);
    // The engine sits bare behind the seat.
    kit.Box(kTrim, {0.7f, 0.4f, 0.5f}, {0, f.top - 0.05f, f.rear + 0.35f});
    kit.Tube(kChrome, {0.2f, f.top + 0.15f, f.rear + 0.5f}, {0.2f, f.top + 0.3f, f.rear + 0.5f}, 0.1f);
    kit.Box(kPaint, {2 * f.w * 0.7f, 0.35f, 0.08f}, {0, f.cy - 0.05f, f.rear + 0.04f});
    kit.Tube(kChrome, {-0.7f, f.hubY + 0.25f, f.front + 0.05f}, {0.7f, f.hubY + 0.25f, f.front + 0.05f},
             0.04f);
    const Vector3 pipe{-0.25f, f.top + 0.05f, f.rear - 0.02f};
    Tailpipe(kit, pipe, 0.06f);
    // With no roof to carry it, the first mount sits on the nose, about a centimetre above the top
    // of the bonnet box.
    return {{0, f.cy + 0.14f, f.front - 0.55f},
            f.w * 0.4f,
            pipe,
            0.12f,
            {0.35f, f.cy, f.rear},
            {0.14f, 0.1f, 0.05f}};
}

VehicleMounts Quad(Kit& kit, const Frame& f) {
    // The fender is 0.08 thick, which puts its underside 0.08 m above the tyre.
    const float fender = f.hubY + f.r + 0.12f, seatZ = -0.2f * f.l;
    kit.Box(kTrim, {0.35f, 0.3f, 2 * f.l * 0.8f}, {0, f.cy - 0.05f, 0});
    for (float axle : {f.frontAxle, f.rearAxle}) {
        kit.Box(kPaint, {2 * f.track + 0.3f, 0.08f, 0.7f}, {0, fender, axle});
        // The turned-down lip goes on the edge that faces away from the middle: ahead of the front
        // axle, where axle is positive, and behind the rear one.
        kit.Pair([&](float s) {
            kit.Box(kPaint, {0.3f, 0.18f, 0.08f},
                    {s * f.track, fender - 0.08f, axle + (axle > 0 ? 0.34f : -0.34f)});
        });
        // Racks of bars over both fenders.
        kit.Pair([&](float s) { kit.Box(kChrome, {0.03f, 0.03f, 0.55f}, {s * 0.4f, fender + 0.1f, axle}); });
        for (float dz : {-0.22f, 0.0f, 0.22f})
            kit.Box(kChrome, {0.83f, 0.03f, 0.03f}, {0, fender + 0.1f, axle + dz});
    }
    kit.Box(kPaint, {0.45f, 0.25f, 0.5f}, {0, f.top - 0.05f, 0.25f});
    kit.Box(kPaint, {0.7f, 0.2f, 0.3f}, {0, fender + 0.05f, f.front - 0.05f});
    kit.Box(kLamp, {0.26f, 0.1f, 0.04f}, {0, fender + 0.05f, f.front + 0.11f});
    kit.Box(kTrim, {0.4f, 0.1f, 0.6f}, {0, f.top - 0.05f, seatZ});
    kit.Pair([&](float s) { kit.Box(kTrim, {0.2f, 0.04f, 0.5f}, {s * 0.3f, f.hubY + 0.05f, -0.05f}); });
    const Vector3 pipe{0.2f, f.top - 0.15f, f.rear - 0.05f};
    Tailpipe(kit, pipe, 0.05f);
    // Clears the front rack, whose bars reach fender + 0.115.
    return {{0, fender + 0.12f, f.frontAxle},        f.w * 0.5f,          pipe, 0.1f,
            {0.15f, fender - 0.06f, f.rear - 0.04f}, {0.1f, 0.06f, 0.05f}};
}

VehicleMounts Supercar(Kit& kit, const Frame& f) {
    // The beltline is the chassis centre itself and the sill is 0.12 below the hubs, lower than in
    // the other bodies that use ArchedBody.
    ArchedBody(kit, f, f.w, f.hubY - 0.12f, f.cy, f.front, f.rear);
    kit.Box(kPaint, {2 * f.w * 0.95f, 0.1f, 0.9f}, {0, f.cy + 0.02f, f.front - 0.5f}, {8, 0, 0});
    // The lower half is buried in the body, so it shows as a canopy reaching 0.35 above the
    // chassis centre.
    kit.Ball(kGlass, {2 * f.w * 0.7f, 0.6f, 2.2f}, {0, f.cy + 0.05f, -0.25f});
    kit.Box(kPaint, {2 * f.w * 0.85f, 0.1f, 0.9f}, {0, f.cy + 0.07f, f.rear + 0.6f});
    // Slats at 0.3, 0.46, 0.62 and 0.78 m from the tail, all resting on the cover above, which
    // spans 0.15 to 1.05.
    for (int slat = 0; slat < 4; ++slat)
        kit.Box(kTrim, {0.7f, 0.02f, 0.06f},
                {0, f.cy + 0.13f, f.rear + 0.3f + 0.16f * static_cast<float>(slat)});
    kit.Pair([&](float s) {
        kit.Box(kTrim, {0.04f, 0.2f, 0.6f}, {s * f.w, f.cy - 0.1f, -0.5f});
        kit.Box(kAccent, {0.05f, 0.06f, 2 * f.l * 0.7f}, {s * f.w, f.hubY - 0.1f, 0});
        // These posts end at cy + 0.45, the height of the wing's centre.
        kit.Box(kTrim, {0.05f, 0.3f, 0.1f}, {s * 0.6f, f.cy + 0.3f, f.rear + 0.25f});
        kit.Box(kLamp, {0.35f, 0.04f, 0.05f}, {s * 0.6f, f.cy, f.front - 0.05f});
    });
    kit.Box(kAccent, {2 * f.w * 0.95f, 0.04f, 0.35f}, {0, f.cy + 0.45f, f.rear + 0.25f});
    kit.Box(kTrim, {2 * f.w * 0.8f, 0.12f, 0.2f}, {0, f.hubY - 0.05f, f.rear + 0.1f});
    const Vector3 pipe{0, f.hubY + 0.05f, f.rear - 0.02f};
    kit.Pair([&](float s) { Tailpipe(kit, {s * 0.1f, pipe.y, pipe.z}, 0.05f); });
    return {{0, f.cy + 0.34f, -0.25f}, f.w * 0.42f, pipe, 0.13f, {0.5f, f.cy + 0.05f, f.rear - 0.03f},
            {0.55f, 0.05f, 0.05f}};
}

using Builder = VehicleMounts (*)(Kit&, const Frame&);
// Vehicle n uses entry n - 1. kAccents follows the same order, and WheelLookOf names the hot rod,
// monster, buggy and quad by number, so inserting a body means changing those as well.
constexpr std::array<Builder, 10> kBuilders = {Round, HotRod,  Coupe, Pickup, Muscle,
                                               Rally, Monster, Buggy, Quad,   Supercar};

// The second colour of each body: stripes, livery, the cage, wings.
Color AccentOf(int number) {
    static constexpr Color kAccents[kBuilders.size()] = {
        {0.95f, 0.95f, 0.9f, 1}, {0.85f, 0.1f, 0.05f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.9f, 0.9f, 0.85f, 1},
        {0.9f, 0.7f, 0.15f, 1},  {0.1f, 0.25f, 0.8f, 1},  {0.4f, 0.9f, 0.2f, 1},    {0.95f, 0.45f, 0.1f, 1},
        {0.2f, 0.2f, 0.2f, 1},   {0.08f, 0.08f, 0.1f, 1},
    };
    // There is no range check here; BuildVehicleShape has already brought the number into 1 to 10.
    return kAccents[static_cast<size_t>(number - 1)];
}

// Paint and accent carry the vehicle number in their names because their colours depend on it; the
// other finishes look alike on every vehicle.
std::shared_ptr<Material> FinishMaterial(Finish finish, int number) {
    switch (finish) {
        case kPaint:
            return Material::Make("Paint_" + std::to_string(number), VehiclePaint(number));
        case kAccent:
            return Material::Make("Accent_" + std::to_string(number), AccentOf(number));
        case kTrim:
            return Material::Make("VehicleTrim", {0.12f, 0.12f, 0.13f, 1});
        case kGlass:
            return Material::Make("Glass", {0.12f, 0.16f, 0.22f, 1});
        case kChrome:
            return Material::Make("Chrome", {0.78f, 0.8f, 0.84f, 1});
        // Lamps leave the switch and are made below. kFinishCount is listed just to complete the
        // switch, as the loop over finishes stops before it.
        case kLamp:
        case kFinishCount:
            break;
    }
    auto lamp = Material::Make("Headlight", {1, 0.96f, 0.8f, 1});
    // The emission lets the lamps glow even where little light falls on them.
    lamp->emissionColor = {0.6f, 0.58f, 0.45f, 1};
    return lamp;
}

// In the order of Finish. A name labels the object and, after "Vehicle", its mesh: kPaint gives
// "Body" and "VehicleBody".
constexpr std::array<const char*, kFinishCount> kFinishNames = {"Body",  "Accent", "Trim",
                                                                "Glass", "Chrome", "Headlights"};

// How the wheels differ by kind: the hot rod's small front wheels, the monster's deep tread.
struct WheelLook {
    // Factors on the tuning's wheel radius and width, applied to the drawn wheel alone; physics
    // keeps the tuning's values. tread is the block height in metres for a 0.4 m tyre, and
    // BuildWheels scales it for other radii.
    float frontScale = 1, rearScale = 1;
    float frontWidth = 1, rearWidth = 1;
    float tread = 0.04f;
    bool struts = false;
};

WheelLook WheelLookOf(int number) {
    switch (number) {
        case 2:
            // Front wheels at 0.72 of the radius and 0.7 of the width, rear ones at full radius
            // and 1.7 times the width.
            return {0.72f, 1, 0.7f, 1.7f, 0.04f, false};
        case 7:
            return {1, 1, 1, 1, 0.1f, true};
        case 8:
            return {1, 1, 1, 1.2f, 0.07f, true};
        case 9:
            return {1, 1, 1, 1, 0.06f, true};
        default:
            return {};
    }
}

// A tyre with tread blocks round it, its axle along x.
std::shared_ptr<Mesh> TyreMesh(float radius, float width, float tread) {
    // The core stops half a tread short and the blocks are centred on its surface, so their faces
    // reach the full radius. For 0.4 and a tread of 0.04 the core is 0.38 and the blocks span 0.36
    // to 0.40. The cylinder is made along y, hence the 90 degree turn onto the axle.
    std::vector<Mesh::Part> parts{
        {Mesh::Cylinder(radius - tread * 0.5f, width, 16), {}, Quaternion::Euler(0, 0, 90)}};
    constexpr int kBlocks = 12;
    for (int block = 0; block < kBlocks; ++block) {
        // Twelve blocks, 30 degrees apart. The same turn both moves a block round the axle and
        // tilts it to lie flat on the tyre.
        const Quaternion turn =
            Quaternion::AngleAxis(360.0f * static_cast<float>(block) / kBlocks, Vector3::Right());
        parts.push_back({UnitBox(),
                         turn * Vector3{0, radius - tread * 0.5f, 0},
                         turn,
                         {width * 0.96f, tread, radius * 0.22f}});
    }
    return Mesh::Combine(parts, "Tyre");
}

// A hub with spokes, so the spin shows.
std::shared_ptr<Mesh> HubMesh(float radius, float width) {
    std::vector<Mesh::Part> parts{
        {Mesh::Cylinder(radius * 0.55f, width + 0.02f, 12), {}, Quaternion::Euler(0, 0, 90)}};
    // Three bars through the centre make six spokes, 0.75 radii long each. They are 0.02 m wider
    // than the hub, so they stand out 1 cm on each side of it.
    for (float angle : {0.0f, 60.0f, 120.0f})
        parts.push_back({UnitBox(),
                         {},
                         Quaternion::AngleAxis(angle, Vector3::Right()),
                         {width + 0.04f, radius * 0.16f, radius * 1.5f}});
    return Mesh::Combine(parts, "Hub");
}

void BuildWheels(GameObject* model, int number, const VehicleTuning& tuning,
                 const std::shared_ptr<Material>& hub) {
    const WheelLook look = WheelLookOf(number);
    auto rubber = Material::Make("Tyre", {0.07f, 0.07f, 0.08f, 1});
    auto strut = Material::Make("Strut", {0.85f, 0.75f, 0.1f, 1});
    // The component goes on the model's parent, so the model must already have one when this runs.
    auto* poses = model->Parent()->AddComponent<WheelPoses>();
    for (size_t i = 0; i < tuning.wheels.size(); ++i) {
        const bool front = tuning.wheels[i].front;
        // The hot rod's front tyre on a 0.4 m physics wheel has a radius of 0.288. It is then
        // lowered by the difference, 0.112, so that it still touches the ground.
        const float radius = tuning.wheelRadius * (front ? look.frontScale : look.rearScale);
        const float width = tuning.wheelWidth * (front ? look.frontWidth : look.rearWidth);
        Vector3 at = engine::FromBullet(tuning.wheels[i].connection);
        // Places the pivot where the hub sits at the suspension's rest length, the same height as
        // Frame::hubY.
        at.y -= tuning.suspensionRestLength;
        GameObject* pivot = GameObject::Create("Wheel_" + std::to_string(i + 1), model);
        pivot->transform().SetLocalPosition(at);
        // A smaller tyre still stands on the ground the physics wheel touches.
        GameObject* tyre =
            engine::CreateRendered("Tyre", pivot, TyreMesh(radius, width, look.tread * radius / 0.4f),
                                   {0, radius - tuning.wheelRadius, 0}, {}, rubber);
        // A child of the tyre, so the spokes turn with it; the strut hangs on the pivot instead
        // and stays out of the spin.
        engine::CreateRendered("Hub", tyre, HubMesh(radius, width), {}, {}, hub);
        if (look.struts) {
            // From the hub up into the body, short enough to stay hidden at full droop.
            const float inboard = at.x > 0 ? -1.0f : 1.0f;
            const float length = tuning.suspensionRestLength + radius * 0.3f;
            engine::CreateRendered("Strut", pivot, Mesh::Cylinder(0.06f, length, 8, "Strut"),
                                   {inboard * (width * 0.5f + 0.08f), length * 0.5f, 0}, {}, strut);
        }
        // Entries are in the order of tuning.wheels, so index i in WheelPoses stands for physics
        // wheel i.
        poses->wheels.push_back({pivot, tyre});
    }
}

}  // namespace

VehicleMounts BuildVehicleShape(GameObject* model, int number, const VehicleTuning& tuning) {
    // A number outside 1 to 10 falls back to vehicle 1. From here on kind replaces number, so
    // body, colours and wheels still match.
    const int kind = number >= 1 && number <= static_cast<int>(kBuilders.size()) ? number : 1;
    Kit kit;
    const VehicleMounts mounts = kBuilders[static_cast<size_t>(kind - 1)](kit, Frame(tuning));
    std::shared_ptr<Material> chrome;
    for (int finish = 0; finish < kFinishCount; ++finish) {
        auto material = FinishMaterial(static_cast<Finish>(finish), kind);
        // Kept before the check for empty parts, so the hubs get their material even for a body
        // without chrome.
        if (finish == kChrome)
            chrome = material;
        // Not every body uses every finish: Round has no accent parts, and the buggy and the quad
        // have no glass.
        if (kit.parts[finish].empty())
            continue;
        const char* name = kFinishNames[static_cast<size_t>(finish)];
        // Merging the parts leaves one rendered object per finish, however many boxes and tubes
        // the builder added.
        engine::CreateRendered(name, model, Mesh::Combine(kit.parts[finish], std::string("Vehicle") + name),
                               {}, {}, material);
    }
    BuildWheels(model, kind, tuning, chrome);
    return mounts;
}

}  // namespace scenes::gameplay_scene
