/*
 * Packs control changes into bytes and unpacks them again. Both directions start from default
 * levels and step 0 and carry the last change forward, since a record holds only differences.
 * Driving changes take a one-byte short record when they fit and a long one otherwise, while
 * walking changes have a single form. The readers check each record as they go and stop at the
 * first problem, which stays in the ByteReader for the caller to look at.
 */
#include "scenes/replays/ControlEncoding.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace scenes::replays {
namespace {

// The order is part of the format: an index here is both the mask bit and the short record's field
// number. handBrake, at index 4, does not fit the two-bit field number and so takes a long record.
constexpr std::array<int DriveLevels::*, 5> kDriveFields{&DriveLevels::throttle, &DriveLevels::brake,
                                                         &DriveLevels::steer, &DriveLevels::boost,
                                                         &DriveLevels::handBrake};
constexpr std::array<int WalkLevels::*, 3> kWalkFields{&WalkLevels::horizontal, &WalkLevels::vertical,
                                                       &WalkLevels::heading};

// Long records: 1 0 a fffff — the autopilot flag and a mask of changed fields; then the step
// difference and each changed field's difference. Short records: 0 ff sss dd — one of the first four
// fields changed by -2, -1, 1 or 2, one to eight steps after the last change, nothing else changed.
constexpr uint8_t kLong = 0x80;
// A long record must leave this bit clear; the reader fails on it.
constexpr uint8_t kReserved = 0x40;
constexpr uint8_t kAutopilot = 0x20;
constexpr uint32_t kShortSteps = 8;
constexpr int kShortChange = 2;
constexpr size_t kShortFields = 4;

// Sets bit i when field i differs: a change of throttle and steer gives 1 + 4 = 5.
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

// Adds the differences onto the previous levels, in the order WriteFields wrote them. The bound of
// 16384 either way covers the widest real difference, 4095 in heading, and keeps the int addition
// from overflowing before the caller checks Valid().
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
    // The sum is taken in 64 bits, so a step past the 32-bit range is seen here instead of
    // wrapping round.
    if (previous + delta > UINT32_MAX)
        in.Fail("a control step is out of range");
    return in.ok() ? static_cast<uint32_t>(previous + delta) : 0;
}

// The field of a short record, or nothing when the change needs a long one.
std::optional<size_t> ShortField(uint8_t mask, bool sameAutopilot, uint32_t delta, const DriveLevels& before,
                                 const DriveLevels& after) {
    // Exactly one bit must be set before the field is looked up: an empty mask would give index 8,
    // past the end of the array. A first change at step 0 also goes to a long record, since a
    // short one counts from one step.
    if (!sameAutopilot || delta < 1 || delta > kShortSteps || std::popcount(mask) != 1)
        return std::nullopt;
    const auto field = static_cast<size_t>(std::countr_zero(mask));
    const int change = after.*kDriveFields[field] - before.*kDriveFields[field];
    if (field >= kShortFields || change < -kShortChange || change > kShortChange)
        return std::nullopt;
    return field;
}

// Zero is never a change, so -2, -1, 1 and 2 pack into codes 0 to 3. Steer (field 2) up by 1 after
// 3 steps gives 64 + 8 + 2 = 0x4A. The field stays below 4, so the top bit is clear and marks the
// record as short.
uint8_t ShortRecord(size_t field, uint32_t delta, int change) {
    const int code = change < 0 ? change + kShortChange : change + kShortChange - 1;
    return static_cast<uint8_t>((field << 5) | ((delta - 1) << 2) | static_cast<uint32_t>(code));
}

// Undoes ShortRecord: 0x4A gives code 2 and so a change of 1, field 2, and a delta of 2 + 1 = 3.
void ReadShortRecord(uint8_t record, DriveLevels& levels, uint32_t& delta) {
    const int code = record & 0x3;
    const int change = code < kShortChange ? code - kShortChange : code - kShortChange + 1;
    levels.*kDriveFields[(record >> 5) & 0x3] += change;
    delta = ((record >> 2) & 0x7) + 1u;
}

// A record takes at least one byte, so a count above the bytes left is refused before any record
// is read.
bool HoldsCount(ByteReader& in, uint64_t& count) {
    count = in.Varint(UINT32_MAX);
    return in.Holds(count);
}

}  // namespace

// Steps must rise strictly after the first change, and each change must differ from the one before
// (the first from the default levels); ReadDriving rejects anything else.
void WriteDriving(ByteWriter& out, const std::vector<ControlChange<DriveLevels>>& changes) {
    out.Varint(changes.size());
    DriveLevels before;
    uint32_t previousStep = 0;
    for (const auto& change : changes) {
        const uint32_t delta = change.step - previousStep;
        const uint8_t mask = ChangedMask(kDriveFields, before, change.levels);
        const bool sameAutopilot = before.autopilot == change.levels.autopilot;
        if (auto field = ShortField(mask, sameAutopilot, delta, before, change.levels)) {
            const int changed = change.levels.*kDriveFields[*field] - before.*kDriveFields[*field];
            out.Byte(ShortRecord(*field, delta, changed));
        } else {
            // The autopilot bit holds the new state, not a difference, so it is written even when
            // only a pedal moved.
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
            uint32_t delta = 0;
            ReadShortRecord(record, levels, delta);
            step = NextStep(in, delta, i == 0, step);
        } else {
            if ((record & kReserved) != 0)
                in.Fail("an unknown control record");
            levels.autopilot = (record & kAutopilot) != 0;
            step = NextStep(in, in.Varint(UINT32_MAX), i == 0, step);
            ReadFields(in, kDriveFields, record & 0x1F, levels);
        }
        // Catches a long record with an empty mask and the same autopilot state, or one whose
        // differences are all zero.
        if (in.ok() && levels == before)
            in.Fail("a control change that changes nothing");
        // Differences that are each within bounds can still add up to a level outside its range,
        // so the sum is checked after each record.
        if (in.ok() && !levels.Valid())
            in.Fail("a vehicle control is out of range");
        // The record that failed is appended as well, so the list may be used only when in.ok()
        // still holds.
        changes.push_back({step, levels});
    }
    return changes;
}

// Each record is the mask, the step difference and then the changed fields, and ReadWalking
// depends on that order. A heading that wraps from 4095 to 0 is written as a plain difference of
// -4095.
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
        // There are three walk fields, so a higher bit belongs to no field.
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
