#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "shell/tutorial/CustomRectData.h"

namespace vellora {

// The pool of input blockers that fence off parts of the screen while an unrestricted tutorial task lets the
// player play. The first manager to wake is the scene's; a further one removes itself.
class InputBlockerManager : public engine::Component {
public:
    // The registered manager; null when none is.
    static InputBlockerManager* Instance() { return instance.Get(); }

    // The blocker rectangles, set up by the scene; each is an active node that takes taps, or hidden.
    std::vector<engine::Ref<engine::Node>> inputBlocker;

    // Shows blocker i placed from records[i] for each record the pool has a blocker for, and hides the rest;
    // records beyond the pool are ignored. An empty list hides every blocker.
    void SetInputBlockers(const std::vector<CustomRectData>& records);

protected:
    void Awake() override;

private:
    static inline engine::Ref<InputBlockerManager> instance;
};

}  // namespace vellora
