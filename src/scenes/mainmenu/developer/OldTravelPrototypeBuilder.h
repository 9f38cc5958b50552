#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The earlier travel flow: three countries on the map, the journey, the arrival and the places' photos.
class OldTravelPrototypeBuilder {
public:
    // Builds the page's pieces in `content`, the page's column.
    static void Build(engine::Node& content);
};

}  // namespace vellora
