#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's picture resizer (TextureResizer4): a few of the game's pictures drawn at sizes that are
// no multiples of 4, brought to such sizes and saved in the device folder's "SavedImaged".
class TextureResizerSectionBuilder {
public:
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
