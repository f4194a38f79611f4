#include "scenes/replays/ControlEncoding.h"

#include <array>
#include <cstdint>

namespace scenes::replays {
namespace {

constexpr std::array<int DriveLevels::*, 5> kDriveFields{&DriveLevels::throttle, &DriveLevels::brake,
                                                         &DriveLevels::steer, &DriveLevels::boost,
                                                         &DriveLevels::handBrake};
constexpr std::array<int WalkLevels::*, 3> kWalkFields{&WalkLevels::horizontal, &WalkLevels::vertical,
                                                       &WalkLevels::heading};

// Long records: 1 m a aaaa s f f f f f — a mark, the autopilot flag, a mask of changed fields; then
// the step difference and each changed field's difference. Short records: 0 ssss ddd — the step
// difference less one and a steering difference of -4..-1 or 1..4, nothing else changed.
constexpr uint8_t kLong = 0x80;
constexpr uint8_t kReserved = 0x40;
constexpr uint8_t kAutopilot = 0x20;
constexpr int kShortSteps = 16;
constexpr int kShortSteer = 4;
constexpr int kSteerField = 2;

template <class Levels, size_t N>
uint8_t ChangedMask(const std::array<int Levels::*, N>& fields, const Levels& before, const Levels& after) {
    uint8_t mask = 0;
    for (size_t i = 0; i < N; ++i) {
        if (before.*fields[i] != after.*fields[i])
            mask |= static_cast<uint8_t>(1u << i);
    }
    return mask;
}

template <class Levels, size_t N>
void WriteFields(ByteWriter& out, const std::array<int Levels::*, N>& fields, uint8_t mask,
                 const Levels& before, const Levels& after) {
    for (size_t i = 0; i < N; ++i) {
        if ((mask & (1u << i)) != 0)
            out.SignedVarint(after.*fields[i] - before.*fields[i]);
    }
}

template <class Levels, size_t N>
void ReadFields(ByteReader& in, const std::array<int Levels::*, N>& fields, uint8_t mask, Levels& levels) {
    for (size_t i = 0; i < N; ++i) {
        if ((mask & (1u << i)) != 0)
            levels.*fields[i] += static_cast<int>(in.SignedVarint(-(1 << 14), 1 << 14));
    }
}

// The step of the next change: the first may come at step 0, each later one at least a step on.
uint32_t NextStep(ByteReader& in, uint64_t delta, bool first, uint32_t previous) {
    if (!first && delta == 0)
        in.Fail("two control changes at one step");
    if (previous + delta > UINT32_MAX)
        in.Fail("a control step is out of range");
    return in.ok() ? static_cast<uint32_t>(previous + delta) : 0;
}

bool ShortSteering(uint8_t mask, bool sameAutopilot, uint32_t delta, int steerDifference) {
    return mask == (1u << kSteerField) && sameAutopilot && delta >= 1 && delta <= kShortSteps &&
           steerDifference != 0 && steerDifference >= -kShortSteer && steerDifference <= kShortSteer;
}

uint8_t ShortRecord(uint32_t delta, int steerDifference) {
    const int code = steerDifference < 0 ? steerDifference + kShortSteer : steerDifference + kShortSteer - 1;
    return static_cast<uint8_t>(((delta - 1) << 3) | static_cast<uint32_t>(code));
}

int ShortSteerDifference(uint8_t record) {
    const int code = record & 0x7;
    return code < kShortSteer ? code - kShortSteer : code - kShortSteer + 1;
}

bool HoldsCount(ByteReader& in, uint64_t& count) {
    count = in.Varint(UINT32_MAX);
    return in.Holds(count);
}

}  // namespace

void WriteDriving(ByteWriter& out, const std::vector<ControlChange<DriveLevels>>& changes) {
    out.Varint(changes.size());
    DriveLevels before;
    uint32_t previousStep = 0;
    for (const auto& change : changes) {
        const uint32_t delta = change.step - previousStep;
        const uint8_t mask = ChangedMask(kDriveFields, before, change.levels);
        const int steer = change.levels.steer - before.steer;
        if (ShortSteering(mask, before.autopilot == change.levels.autopilot, delta, steer)) {
            out.Byte(ShortRecord(delta, steer));
        } else {
            out.Byte(kLong | (change.levels.autopilot ? kAutopilot : 0) | mask);
            out.Varint(delta);
            WriteFields(out, kDriveFields, mask, before, change.levels);
        }
        before = change.levels;
        previousStep = change.step;
    }
}

std::vector<ControlChange<DriveLevels>> ReadDriving(ByteReader& in) {
    std::vector<ControlChange<DriveLevels>> changes;
    uint64_t count = 0;
    if (!HoldsCount(in, count))
        return changes;
    DriveLevels levels;
    uint32_t step = 0;
    for (uint64_t i = 0; i < count && in.ok(); ++i) {
        const uint8_t record = in.Byte();
        const DriveLevels before = levels;
        if ((record & kLong) == 0) {
            step = NextStep(in, (record >> 3) + 1u, i == 0, step);
            levels.steer += ShortSteerDifference(record);
        } else {
            if ((record & kReserved) != 0)
                in.Fail("an unknown control record");
            levels.autopilot = (record & kAutopilot) != 0;
            step = NextStep(in, in.Varint(UINT32_MAX), i == 0, step);
            ReadFields(in, kDriveFields, record & 0x1F, levels);
        }
        if (in.ok() && levels == before)
            in.Fail("a control change that changes nothing");
        if (in.ok() && !levels.Valid())
            in.Fail("a vehicle control is out of range");
        changes.push_back({step, levels});
    }
    return changes;
}

void WriteWalking(ByteWriter& out, const std::vector<ControlChange<WalkLevels>>& changes) {
    out.Varint(changes.size());
    WalkLevels before;
    uint32_t previousStep = 0;
    for (const auto& change : changes) {
        const uint8_t mask = ChangedMask(kWalkFields, before, change.levels);
        out.Byte(mask);
        out.Varint(change.step - previousStep);
        WriteFields(out, kWalkFields, mask, before, change.levels);
        before = change.levels;
        previousStep = change.step;
    }
}

std::vector<ControlChange<WalkLevels>> ReadWalking(ByteReader& in) {
    std::vector<ControlChange<WalkLevels>> changes;
    uint64_t count = 0;
    if (!HoldsCount(in, count))
        return changes;
    WalkLevels levels;
    uint32_t step = 0;
    for (uint64_t i = 0; i < count && in.ok(); ++i) {
        const uint8_t mask = in.Byte();
        if (mask > 0x7)
            in.Fail("an unknown walk record");
        const WalkLevels before = levels;
        step = NextStep(in, in.Varint(UINT32_MAX), i == 0, step);
        ReadFields(in, kWalkFields, mask, levels);
        if (in.ok() && levels == before)
            in.Fail("a walk change that changes nothing");
        if (in.ok() && !levels.Valid())
            in.Fail("a walk control is out of range");
        changes.push_back({step, levels});
    }
    return changes;
}

}  // namespace scenes::replays
