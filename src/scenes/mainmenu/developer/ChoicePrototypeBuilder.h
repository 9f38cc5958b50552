#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The earlier choice panel: three cards of meme templates and memes, or of a post kind's pictures.
class ChoicePrototypeBuilder {
public:
    // Builds the page's pieces in `content`, the page's column.
    static void Build(engine::Node& content);
};

}  // namespace vellora
