/*
 * Finds class members by name and keeps objects by id; Add passes over ids that Insert has already
 * taken.
 */
#include "platform/serialization/NrbfGraph.h"

#include <limits>
#include <stdexcept>

namespace platform {

std::ptrdiff_t NrbfClass::IndexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < layout->members.size(); ++i) {
        if (layout->members[i].name == memberName) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// nextId_ stops at the largest id instead of overflowing. With 1 and 2 inserted, the first Add
// returns 3.
std::int32_t NrbfGraph::Add(NrbfObject object) {
    while (nextId_ < std::numeric_limits<std::int32_t>::max() && objects_.contains(nextId_)) ++nextId_;
    if (objects_.contains(nextId_)) throw std::length_error("NrbfGraph: no object id left");
    std::int32_t id = nextId_;
    if (nextId_ < std::numeric_limits<std::int32_t>::max()) ++nextId_;
    objects_.emplace(id, std::move(object));
    return id;
}

// emplace keeps the object already there when the id is taken.
bool NrbfGraph::Insert(std::int32_t id, NrbfObject object) {
    return objects_.emplace(id, std::move(object)).second;
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : &found->second;
}

}  // namespace platform
