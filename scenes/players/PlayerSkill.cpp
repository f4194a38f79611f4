/*
 * Keeps the three simulated players as constant rows, each built when first asked for, and finds
 * one by name.
 */
#include "scenes/players/PlayerSkill.h"

namespace scenes::players {

// The values are matched to PlayerSkill's fields by position, so a field added or moved there must
// be followed in all three rows.
const PlayerSkill& Novice() {
    static const PlayerSkill skill{"novice", 0.25, 0.40, 0.25f, 0.4, 1.5, 0.4, 1.5f, 0.85f, 0.7, 0.3, 0.4};
    return skill;
}

const PlayerSkill& Average() {
    static const PlayerSkill skill{"average", 0.18, 0.26, 0.12f, 0.2, 0.4, 0.2, 0.8f, 0.95f, 0.85, 0.3, 0.3};
    return skill;
}

const PlayerSkill& Expert() {
    static const PlayerSkill skill{"expert", 0.10, 0.15, 0.015f, 0.05, 0, 0, 0.15f, 1.0f, 0.95, 0.4, 0.3};
    return skill;
}

std::optional<PlayerSkill> SkillNamed(std::string_view name) {
    for (const PlayerSkill* skill : {&Novice(), &Average(), &Expert()}) {
        // Only the exact lower-case name matches.
        if (skill->name == name)
            return *skill;
    }
    return std::nullopt;
}

}  // namespace scenes::players
