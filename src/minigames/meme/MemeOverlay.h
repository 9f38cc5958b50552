#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/ui/Color.h"

namespace engine {
class Text;
}

namespace vellora {

// How one text of a meme is drawn over its picture: shown, with its text and colour, in a box anchored at the
// two corners given in the picture's coordinates normalised to 0..1, so it scales with the picture.
class MemeOverlay {
public:
    static void Show(engine::Text& slot, const std::string& text, engine::Color colour, engine::Vector2 minPos,
                     engine::Vector2 maxPos);
};

}  // namespace vellora
