#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The developer panel's list of the earlier versions of the mini-games' pieces, each opening on a test page
// over the screen with a close button.
class PrototypesSectionBuilder {
public:
    static constexpr const char* PageName = "PrototypePage";

    // `section`: an empty node of the developer panel's column; `screen`: the scene's root the pages open on.
    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
