#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// The statistics panel "StatsPanel": the level card ("Content/Level/LevelButton" opens the level screen), then
// the uploads, wardrobe and engagement cards, a "Row<name>/Value" text per counter.
class VLPlayerStatsManagerBuilder {
public:
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
