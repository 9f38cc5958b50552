#pragma once
#include <string>

#include "engine/Routine.h"

namespace vellora {

// The one way to change scenes: one load at a time, through the loading screen of the scene that asks.
class LoadHelper {
public:
    // A scene load is under way. Cleared by the loading screen when it finishes, and by the new scene's.
    static inline bool IsLoading = false;

    // Run by the caller on one of its components (StartRoutine). Dropped while a load is under way; otherwise
    // waits `delayTime` seconds, holds "Game" (behind the loading screen) until the remote content is
    // available, and loads `levelName` through the scene's loading screen. Without one, the request ends
    // (logged).
    static engine::Routine LoadNextLevel(float delayTime, std::string levelName);
};

}  // namespace vellora
