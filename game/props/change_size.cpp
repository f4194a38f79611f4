/*
 * Start applies size_tps, so the object has the on-foot scale until change_size_to_car is called;
 * Calls lists both switches by name.
 */
#include "game/props/change_size.h"

const engine::CallTable& change_size::Calls() const {
    static const engine::CallTable table{
        {"change_size_to_car", &change_size::change_size_to_car},
        {"change_size_to_tps", &change_size::change_size_to_tps},
    };
    return table;
}

void change_size::Start() {
    change_size_to_tps();
}

void change_size::change_size_to_car() {
    transform().SetLocalScale(size_car);
}

void change_size::change_size_to_tps() {
    transform().SetLocalScale(size_tps);
}
