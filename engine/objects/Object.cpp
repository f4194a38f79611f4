/*
 * Gives each Object an id for its lifetime and turns ids back into pointers. Construction takes a
 * slot and destruction frees it under a higher generation, so ids of dead objects find null even
 * after the slot is reused.
 */
#include "engine/objects/Object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Built on first use, so it is ready for objects created during static initialization.
Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() : id_(ObjectTable::Add(this)) {}
Object::~Object() {
    ObjectTable::Remove(id_);
}

ObjectId ObjectTable::Add(Object* object) {
    Table& table = TheTable();
    uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[index].object = object;
    ++table.live;
    return {index, table.slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
    Table& table = TheTable();
    if (id.index == 0 || id.index >= table.slots.size())
        return;
    Slot& slot = table.slots[id.index];
    // A second removal of the same id stops here, which keeps the index from entering the free
    // list twice.
    if (slot.generation != id.generation)
        return;
    slot.object = nullptr;
    // If slot 5 was handed out as {5, 1}, its next object gets {5, 2} and the old id no longer
    // matches.
    ++slot.generation;
    table.free.push_back(id.index);
    --table.live;
}

Object* ObjectTable::Find(ObjectId id) {
    Table& table = TheTable();
    if (id.index == 0 || id.index >= table.slots.size())
        return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return TheTable().live;
}

void ObjectTable::Reset() {
    // Generations keep counting up so that an id kept from an earlier runtime never finds a new object.
    Table& table = TheTable();
    assert(table.live == 0 && "objects of an earlier runtime are still alive");
    (void)table;
}

}  // namespace engine
