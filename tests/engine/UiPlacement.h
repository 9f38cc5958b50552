#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace testsupport {

// A child of `parent` at `rect` in `parent`'s frame (origin bottom-left); a root stretched over the screen
// makes that the screen's frame.
inline engine::Node& Place(engine::Node& parent, std::string name, engine::Rect rect) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.Rect().PlaceAt(rect);
    return node;
}

// A root node stretched over the whole screen.
inline engine::Node& ScreenRoot(engine::Scene& scene, std::string name) {
    engine::Node& root = scene.CreateRoot(std::move(name));
    root.Rect().Stretch();
    return root;
}

}  // namespace testsupport
