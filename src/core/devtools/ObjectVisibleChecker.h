#pragma once
#include "engine/Component.h"

namespace vellora {

// Logs when its node comes into view ("OnBecameVisible": active, and its rect overlapping the screen) and when it
// leaves it ("OnBecomeInisible": scrolled or moved off the screen, or hidden).
class ObjectVisibleChecker : public engine::Component {
protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void See(bool seen);

    bool seen_ = false;
    // A node that has just come alive is laid out at the end of its first frame: its rect counts from then.
    bool laidOut_ = false;
};

}  // namespace vellora
