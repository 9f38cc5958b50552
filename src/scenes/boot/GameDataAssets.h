#pragma once
#include "core/save/VLPlayerData.h"
#include "engine/ServiceSlot.h"
#include "shell/sound/VibrationManager.h"

namespace vellora {

// The data assets every scene wires its components to, one set for the whole run: the composition root
// installs it (GameDataAssets::Install) and empties the slot at exit.
class GameDataAssets : public engine::ServiceSlot<GameDataAssets> {
public:
    static VLPlayerData& PlayerData() { return Current().playerData_; }
    static VibrationManager& Vibration() { return Current().vibration_; }

private:
    VLPlayerData playerData_;
    VibrationManager vibration_;
};

}  // namespace vellora
