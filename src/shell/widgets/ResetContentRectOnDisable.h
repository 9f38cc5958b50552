#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace vellora {

// Puts a list's content back at a fixed height whenever the list is hidden, so it opens scrolled back.
class ResetContentRectOnDisable : public engine::Component {
public:
    engine::Ref<engine::Node> ContentRectTransform;
    float YPosition = 0.0f;

protected:
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
