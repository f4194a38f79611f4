/*
 * Turns a circuit's data into a tree of game objects on the circuit's own plot. A Builder serves
 * one build: it works out the centre line, creates an inactive root, and hangs the path, grid,
 * finish line, road, dressing and fall volume beneath it, collecting handles on the way. Objects
 * that belong on the road take their pose from a frame of the centre line. The gantry and the
 * dressing start without a mesh and register a function that makes it.
 */
#include "scenes/levels/CircuitBuilder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "platform/racing/FinishLine.h"
#include "platform/racing/RaceManager.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/ContentOnFirstShow.h"
#include "scenes/levels/CoursePath.h"

namespace scenes::levels {

using engine::GameObject;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Spacing aimed at between race line points; RaceLine stretches it a little to fit the loop a
// whole number of times.
constexpr float kRaceLineStep = 6;
constexpr float kFinishDepth = 3;
constexpr float kTriggerHeight = 6;
constexpr float kFirstPlotZ = 11000;
constexpr int kPlotColumns = 5;

// Merges the boxes into one mesh, so a piece of several boxes needs only one object. Centres are
// relative to the piece's origin at road height: the stand's lower box is centred at 1 and 2 high,
// and the upper one rests on it from 2 to 3.
std::shared_ptr<const Mesh> Boxes(const std::vector<std::pair<Vector3, Vector3>>& centresAndSizes,
                                  const std::string& name) {
    std::vector<Mesh::Part> parts;
    for (const auto& [centre, size] : centresAndSizes)
        parts.push_back({Mesh::Box(size), centre, Quaternion::Identity()});
    return Mesh::Combine(parts, name);
}

std::shared_ptr<const Mesh> DressingMesh(DressingKind kind) {
    switch (kind) {
        case DressingKind::Stand:
            return Boxes({{{0, 1, 0}, {10, 2, 3}}, {{0, 2.5f, 1}, {10, 1, 1.5f}}}, "Stand");
        case DressingKind::Flag:
            return Boxes({{{0, 3, 0}, {0.2f, 6, 0.2f}}, {{0.9f, 5.2f, 0}, {1.6f, 1.1f, 0.05f}}}, "Flag");
        case DressingKind::Tyres:
            return Boxes({{{0, 0.4f, 0}, {1.6f, 0.8f, 1.6f}}, {{0, 1.2f, 0}, {1.4f, 0.8f, 1.4f}}}, "Tyres");
        case DressingKind::Tree:
            return Boxes({{{0, 1.5f, 0}, {0.5f, 3, 0.5f}}, {{0, 4.5f, 0}, {3, 3.5f, 3}}}, "Tree");
    }
    return nullptr;
}

class Builder {
  public:
    Builder(const Circuit& circuit, const std::shared_ptr<const Palette>& palette)
        : circuit_(circuit),
          course_(circuit.AsCourse()),
          line_(course_),
          palette_(palette),
          origin_(CircuitRootPosition(circuit)) {}

    CircuitHandles Build(GameObject* parent) {
        handles_.race = circuit_.race;
        root_ = GameObject::Create("Circuit_" + TwoDigits(circuit_.race), parent);
        // Switched off before anything is added, so nothing below it is active while the circuit
        // is half built.
        root_->SetActive(false);
        root_->transform().SetPosition(origin_);
        handles_.root = root_;
        // Needs the root, which does not exist when the Builder is constructed; hence the
        // optional.
        meshesWhenShown_.emplace(*root_);
        // The path and then the grid must be created before any other child: they are looked up as
        // child 0 and child 1 of the root.
        BuildPath();
        BuildGrid();
        BuildFinish();
        BuildTrack();
        BuildDressing();
        handles_.fallVolume = AddFallVolume(root_, origin_, line_, circuit_.fallVolume);
        return handles_;
    }

  private:
    // The pose is built from origin_, where the root stands, and not from the parent, so nested
    // objects such as the stripe are placed in the same way as direct children of the root.
    GameObject* OnRoad(const std::string& name, GameObject* parent, const TrackFrame& frame, float right = 0,
                       float up = 0) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform().SetPositionAndRotation(origin_ + frame.Offset(right, up), frame.Facing());
        return object;
    }

    void BuildPath() {
        GameObject* path = GameObject::Create("RacePath", root_);
        path->AddComponent<platform::racing::RacePath>()->points = RaceLine(circuit_, origin_);
        handles_.path = path;
    }

    void BuildGrid() {
        GameObject* spots = GameObject::Create("SpawnPoints", root_);
        auto* grid = spots->AddComponent<platform::racing::RaceGrid>();
        grid->opponentVehicles = circuit_.opponents;
        grid->pace = circuit_.opponentPace;
        for (size_t i = 0; i < circuit_.grid.size(); ++i) {
            // Grid distances run backwards from the finish: on an 800 m loop a spot 12 m behind
            // stands at 788. Spots keep the order of the data, so SpawnPoint_1 is the front one.
            const GridSpot& spot = circuit_.grid[i];
            OnRoad("SpawnPoint_" + std::to_string(i + 1), spots, line_.At(line_.Length() - spot.behind),
                   spot.offset, kPlacementHeight);
        }
        handles_.spawnPoints = spots;
    }

    void BuildFinish() {
        const TrackFrame frame = line_.At(0);
        GameObject* finish = OnRoad("FinishLine", root_, frame);
        finish->SetTag("FinishLine");
        auto* box = finish->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Reaches one metre past the road on either side, so a car at the very edge still crosses
        // it.
        box->size = {frame.width + 2, kTriggerHeight, kFinishDepth};
        // Lowers the box so that it spans from 1 m below the road to 5 m above it.
        box->center = {0, kTriggerHeight / 2 - 1, 0};
        finish->AddComponent<platform::racing::FinishLine>();
        // The stripe is 5 cm thick and centred 3 cm up, which leaves its underside 5 mm above the
        // road and keeps the two surfaces from coinciding.
        Draw(*OnRoad("Stripe", finish, frame, 0, 0.03f), Mesh::Box({frame.width, 0.05f, 2}, "FinishStripe"),
             palette_->startLine);
        GameObject* gantry = OnRoad("Gantry", finish, frame);
        Draw(*gantry, nullptr, palette_->endPoint);
        // The width is captured by value because the function may run after this frame is gone.
        meshesWhenShown_->Add(*gantry, [width = frame.width] { return RoadGateMesh(width, "FinishGantry"); });
        handles_.finishLine = finish;
    }

    void BuildTrack() {
        handles_.track = BuildRoadPieces(root_, origin_, circuit_.segments, line_, *palette_);
    }

    std::shared_ptr<engine::Material> DressingMaterial(DressingKind kind) const {
        switch (kind) {
            case DressingKind::Stand:
                return palette_->crowd;
            case DressingKind::Flag:
                return palette_->arrow;
            case DressingKind::Tyres:
                return palette_->obstacle;
            case DressingKind::Tree:
                return palette_->landing;
        }
        return palette_->post;
    }

    // Drawn only: the dressing stands clear of the road and has no collider. Pieces of a kind share
    // one mesh.
    void BuildDressing() {
        GameObject* dressing = GameObject::Create("Dressing", root_);
        // Each function below holds a share of this map, so it outlives the call. The first piece
        // of a kind to need its mesh makes it and stores it through the reference; later ones find
        // it there.
        auto made = std::make_shared<std::map<DressingKind, std::shared_ptr<const Mesh>>>();
        for (const Dressing& piece : circuit_.dressing) {
            GameObject* object = OnRoad("Piece", dressing, line_.At(piece.at), piece.offset, 0);
            Draw(*object, nullptr, DressingMaterial(piece.kind));
            meshesWhenShown_->Add(*object, [made, kind = piece.kind] {
                std::shared_ptr<const Mesh>& mesh = (*made)[kind];
                if (!mesh)
                    mesh = DressingMesh(kind);
                return mesh;
            });
        }
    }

    // A reference, so the circuit must outlive the Builder. Members are initialised in the order
    // declared here: line_ is built from course_ and has to stay after it.
    const Circuit& circuit_;
    Course course_;
    CentreLine line_;
    std::shared_ptr<const Palette> palette_;
    Vector3 origin_;
    GameObject* root_ = nullptr;
    CircuitHandles handles_;
    std::optional<MeshesOnFirstShow> meshesWhenShown_;
};

}  // namespace

Vector3 CircuitPlotCentre(int race) {
    // Numbers out of range share the plot of the nearest valid race.
    const int index = std::clamp(race, 1, kCircuitCount) - 1;
    // Columns run from -2 to 2, so each row is centred on x = 0. Race 1 lies at x -4000, z 11000;
    // race 8 has index 7, so column 0 and row 1, at x 0, z 13000.
    const float column = static_cast<float>(index % kPlotColumns - kPlotColumns / 2);
    const float row = static_cast<float>(index / kPlotColumns);
    return {column * kCircuitPlotSpacing, 0, kFirstPlotZ + row * kCircuitPlotSpacing};
}

Vector3 CircuitRootPosition(const Circuit& circuit) {
    return CentredOnPlot(circuit.AsCourse(), CircuitPlotCentre(circuit.race));
}

std::vector<platform::racing::TrackPoint> RaceLine(const Circuit& circuit, Vector3 origin) {
    const Course course = circuit.AsCourse();
    const CentreLine line(course);
    const std::vector<float> speeds = SegmentSpeeds(course);
    std::vector<platform::racing::TrackPoint> points;
    // The count is rounded down, so points are at least 6 m apart unless the minimum of 3 applies:
    // 1000 m gives 166 steps of about 6.02 m.
    const int steps = std::max(3, static_cast<int>(line.Length() / kRaceLineStep));
    const float step = line.Length() / static_cast<float>(steps);
    // Stops one step short of the full length, since on a closed loop the next point would repeat
    // the first.
    for (int i = 0; i < steps; ++i) {
        const TrackFrame frame = line.At(static_cast<float>(i) * step);
        // Over a gap the car flies at the speed it took off with.
        const auto segment =
            static_cast<size_t>(frame.surface ? frame.segment : std::max(0, frame.segment - 1));
        // Over a gap, speed and boost come from the segment before it, but the width is the gap's
        // own.
        points.push_back(
            {origin + frame.position, speeds[segment], circuit.segments[segment].boost, frame.width});
    }
    return points;
}

CircuitHandles BuildCircuit(const Circuit& circuit, GameObject* parent,
                            const std::shared_ptr<const Palette>& palette) {
    // A null palette is replaced by the default one, so the Builder can use its palette unchecked.
    return Builder(circuit, palette ? palette : DefaultPalette()).Build(parent);
}

}  // namespace scenes::levels
