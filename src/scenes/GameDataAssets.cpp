/*
 * Keeps the shared player data and vibration manager as function-local statics, each constructed
 * on its first call and returned by reference.
 */
#include "scenes/GameDataAssets.h"

#include "core/VLPlayerData.h"
#include "shell/VibrationManager.h"

namespace vellora {

VLPlayerData& GameDataAssets::PlayerData() {
    static VLPlayerData playerData;
    return playerData;
}

VibrationManager& GameDataAssets::Vibration() {
    static VibrationManager vibration;
    return vibration;
}

}  // namespace vellora
