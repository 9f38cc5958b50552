#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace platform {

class LocalInviteView;

// What the player sees of the local invite view: `view` (its channel buttons bound by the scene) shows exactly
// while the device's invite view, when it is a local one, is open. It sits on a node that stays active.
class LocalInviteViewPanel : public engine::Component {
public:
    engine::Ref<engine::Node> view;

    // The invite view this panel shows, when the device's invite view is a local one.
    static LocalInviteView* Local();

protected:
    void Update() override;
};

}  // namespace platform
