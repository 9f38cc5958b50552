#pragma once

namespace vellora {

class VLPlayerData;
class VibrationManager;

// The data assets every scene wires its components to, made on first use and kept for the whole run.
class GameDataAssets {
public:
    static VLPlayerData& PlayerData();
    static VibrationManager& Vibration();
};

}  // namespace vellora
