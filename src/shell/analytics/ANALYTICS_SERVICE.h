#pragma once

namespace vellora {

// The analytics service slots: an index into the project's active flags and into the controller's adapters.
enum class ANALYTICS_SERVICE : int {
    ENGINE_ANALYTICS = 0,
    FIREBASE_CRASHLYTICS = 1,
    SMARTLOOK = 2,
    GAME_ANALYTICS = 3,
    FACEBOOK_ANALYTICS = 4,
    BRX_ANALYTICS = 5,  // has no adapter
};

}  // namespace vellora
