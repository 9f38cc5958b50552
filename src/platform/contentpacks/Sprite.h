#pragma once
#include <string>

#include "engine/Geometry.h"

namespace platform {

// A picture as the content-pack service hands it out: its SVG file (absolute, as an Image takes it), its size in
// the picture's own units and its pivot as a fraction of that size. A sprite without a file is blank.
struct Sprite {
    std::string file;
    engine::Vector2 size{1024.0f, 1024.0f};
    engine::Vector2 pivot{0.5f, 0.5f};
};

}  // namespace platform
