/*
 * Keeps the named picture lists in one shared state, whose revision grows with each Register or
 * Clear so that Text can tell its measurements are out of date.
 */
#include "engine/ui/SpriteAtlas.h"

#include <map>

#include "engine/Node.h"

namespace engine {

namespace {

struct Atlases {
    std::map<std::string, std::vector<std::string>> files;
    std::uint64_t revision = 0;
};

Atlases& State() {
    static Atlases atlases;
    return atlases;
}

void Changed() {
    ++State().revision;
    Node::MarkChanged();
}

}  // namespace

void SpriteAtlas::Register(const std::string& name, std::vector<std::string> files) {
    State().files[name] = std::move(files);
    Changed();
}

void SpriteAtlas::Clear() {
    State().files.clear();
    Changed();
}

std::string SpriteAtlas::Find(const std::string& name, int index) {
    auto it = State().files.find(name);
    // A negative index must be ruled out before the cast, which would turn it into a huge number.
    if (it == State().files.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return {};
    return it->second[static_cast<std::size_t>(index)];
}

std::uint64_t SpriteAtlas::Revision() { return State().revision; }

}  // namespace engine
