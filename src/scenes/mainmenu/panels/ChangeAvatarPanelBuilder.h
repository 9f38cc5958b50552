#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// The icon picker: the preview, a scrolling grid of the icons (three to a row, each tile's icon switched off
// while far out of view), "Save" and "Discard".
class ChangeAvatarPanelBuilder {
public:
    static constexpr int Columns = 3;
    static constexpr float TileSize = 140.0f;

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
