#pragma once
#include "engine/Component.h"

namespace vellora {

// Initialises the game-analytics service when its object starts (with InitializeOnStart).
class GameAnalyticsInit : public engine::Component {
public:
    bool InitializeOnStart = true;

protected:
    void Start() override;
};

}  // namespace vellora
