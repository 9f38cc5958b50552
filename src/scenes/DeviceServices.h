#pragma once
#include <filesystem>
#include <memory>

namespace platform {
class AppAnalytics;
class EngineAnalytics;
class FacebookAppEvents;
class GameAnalytics;
class ScreenRecorder;
}  // namespace platform

namespace vellora {

// The analytics services of this device, one per service that has an adapter.
struct AnalyticsServices {
    std::shared_ptr<platform::EngineAnalytics> engineAnalytics;
    std::shared_ptr<platform::AppAnalytics> app;
    std::shared_ptr<platform::ScreenRecorder> screenRecorder;
    std::shared_ptr<platform::GameAnalytics> game;
    std::shared_ptr<platform::FacebookAppEvents> facebook;
};

// Puts this device's platform stand-ins in place before the first scene loads: the stored settings, the
// notification schedulers, the rating dialog's state and the analytics records in the device folder, and fresh
// views, audio, haptics, mobile-services run time and browser for the run.
class DeviceServices {
public:
    // The sound groups (on the bus "SFX") and the music playlist the game plays by name.
    static constexpr const char* EffectsBus = "SFX";
    static constexpr const char* MusicPlaylist = "PlaylistController";

    static void Install(const std::filesystem::path& deviceFolder);
    // Links the game opens go to the desktop's opener from now on, as they should in the window front-end;
    // until then (headless runs, scripts, tests) they are only recorded.
    static void UseDesktopBrowser();

    // The analytics services of the device installed last; all null before the first Install.
    static const AnalyticsServices& Analytics();
};

}  // namespace vellora
