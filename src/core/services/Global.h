#pragma once
#include <string>
#include <vector>

#include "core/util/Corvanta.h"

namespace vellora {

// The few game-wide values that many parts of the game read (Corvanta.Vellora.Global).
class Global {
public:
    // Refresh period of the content download progress display, in seconds.
    static inline float progresUpdateFrequencyInSec = 0.5f;
    static constexpr int noOfNonStaticRemoteAssets = 0;
    // Remote content is available (set by the content check).
    static inline bool isRemoteAssetsLoaded = false;
    // The content download size has been asked for.
    static inline bool isAlreadyFatchedDownloadSize = false;
    // Labels of the two content packs.
    static inline std::vector<std::string> remoteAssetsLabel{"MemePack", "TravelPack"};
    // The player's avatar icon: a sprite's path, empty for none.
    static inline std::string UserAvatar;
    // Replaced by the remote "price_multiplier" when that is not 0.
    static inline float PriceMultiplier = 1.0f;

    // Whether debug log lines are written; starts as whether this is a debug build.
    static bool Debug();
    static void SetDebug(bool debug);

    // True unless the player is signed in to both online services: the backend user holds a credential and the
    // social user is not anonymous. A player with only one of the two counts as a guest.
    static bool IsAnonymous();
};

}  // namespace vellora
