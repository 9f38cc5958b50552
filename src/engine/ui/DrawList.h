#pragma once
#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Graphic;
class SceneManager;

// One graphic in draw order, with what the canvas groups above it make of it.
struct DrawEntry {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;           // product of the group alphas above (and on) its node
    bool blocksRaycasts = true;   // no group above lets the pointer through
    std::optional<Rect> clip;     // the world rect the masks on and above its node let it show in
};

// The enabled graphics on active nodes of the loaded scenes, back to front: root canvases in ascending sorting
// order, tree order within a canvas and between canvases of equal order. Rendering draws it forwards; the
// pointer searches it backwards.
class DrawList {
public:
    static std::vector<DrawEntry> Collect(const SceneManager& scenes);
};

}  // namespace engine
