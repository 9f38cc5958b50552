/*
 * Starts one scene load at a time, holding the "Game" level back until the remote assets are in.
 */
#include "core/loading/LoadHelper.h"

#include "core/loading/ts_SceneLoader.h"
#include "core/loading/ts_SceneLoaderUtils.h"
#include "core/services/Global.h"

namespace vellora {

// The name is taken by value because the routine outlives the call that started it.
engine::Routine LoadHelper::LoadNextLevel(float delayTime, std::string levelName) {
    if (IsLoading) co_return;
    // Set before the first wait, so a second request during the delay is dropped.
    IsLoading = true;
    if (delayTime > 0.0f) co_await engine::WaitForSeconds{delayTime};
    if (levelName == "Game" && !Global::isRemoteAssetsLoaded) {
        if (ts_SceneLoader* loader = ts_SceneLoaderUtils::GetLoader()) loader->CallPreStart(levelName);
        while (!Global::isRemoteAssetsLoaded) co_await engine::WaitForSeconds{0.1f};
    }
    // Fetched afresh, since the loader may have changed during the waits.
    ts_SceneLoader* loader = ts_SceneLoaderUtils::GetLoader();
    if (!loader) {
        // Else every later request would be dropped.
        IsLoading = false;
        co_return;
    }
    loader->LoadLevel(levelName);
}

}  // namespace vellora
