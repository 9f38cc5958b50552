#pragma once

namespace engine {
class Node;
}

namespace vellora {

class PostImageConstructor;

// A post's picture, drawn again from its data: the drawer of the picture on `frame` with its four layers under it
// ("Avatar", "Food", "Single", "Meme" with as many text labels as the compose panel has), all hidden until a post
// is drawn.
class PostPictureBuilder {
public:
    static PostImageConstructor& Build(engine::Node& frame);
};

}  // namespace vellora
