#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/ads/AdMediation.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/haptics/Haptics.h"
#include "platform/mobile/Browser.h"
#include "platform/mobile/ConsentDialogs.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/mobile/ModuleConsents.h"
#include "platform/mobile/NativeAlert.h"
#include "platform/mobile/RatingDialog.h"
#include "platform/mobile/RegionStatus.h"
#include "platform/net/HttpClient.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/ChannelNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/standinkit/DeviceFolder.h"
#include "platform/store/LocalStore.h"
#include "platform/views/Views.h"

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

// The stand-ins of this device's platform, installed for as long as this lives: the stored settings, the
// notification schedulers, the rating dialog's state, the advertising and notification modules' consent, and the
// ad mediation's and analytics records in the device folder; views, audio (the game's sound groups and music
// playlist), haptics, the mobile-services run time with its consent dialogs, native alert and region status, the
// web client and the browser fresh for the run. Each slot is emptied again, in reverse order, when this goes.
class DeviceStandIns {
public:
    // The sound groups (on the bus "SFX") and the music playlist the game plays by name.
    static constexpr const char* EffectsBus = "SFX";
    static constexpr const char* MusicPlaylist = "PlaylistController";
    // The products the store stand-in sells, under the data folder.
    static constexpr const char* StoreCatalogueFile = "store/catalogue.json";

    explicit DeviceStandIns(const std::filesystem::path& deviceFolder);
    DeviceStandIns(const DeviceStandIns&) = delete;
    DeviceStandIns& operator=(const DeviceStandIns&) = delete;

    // Links the game opens go to the desktop's opener from now on, as they should in the window front-end;
    // until then (headless runs, scripts, tests) they are only recorded.
    void UseDesktopBrowser();

    const AnalyticsServices& Analytics() const { return analytics_; }
    // The ad mediation of the device, whose full-screen ad and banner views the scenes draw.
    platform::LocalAdMediation& Ads() { return *ads_; }
    // The in-app store, selling the catalogue shipped in the data folder; the main menu draws its purchase sheet.
    platform::LocalStore& Store() { return *store_; }

private:
    platform::DeviceFolder::Scoped folder_;  // for the files the game writes of its own making
    platform::Settings::Scoped settings_;
    platform::CategoryNotificationScheduler::Scoped categoryNotifications_;
    platform::ChannelNotificationScheduler::Scoped channelNotifications_;
    platform::RatingDialog::Scoped ratingDialog_;
    platform::Views::Scoped views_;
    platform::AudioMixer::Scoped mixer_;
    platform::AudioManager::Scoped audio_;
    platform::Haptics::Scoped haptics_;
    platform::MobileServicesRuntime::Scoped mobileServices_;
    platform::ModuleConsents::Scoped moduleConsents_;
    platform::ConsentDialogs::Scoped consentDialogs_;
    platform::NativeAlert::Scoped nativeAlert_;
    platform::RegionStatus::Scoped regionStatus_;
    std::shared_ptr<platform::LocalAdMediation> ads_;
    platform::AdMediation::Scoped adMediation_;
    std::shared_ptr<platform::LocalStore> store_;
    platform::Store::Scoped storeSlot_;
    platform::HttpClient::Scoped http_;
    platform::Browser::Scoped browser_;
    std::optional<platform::Browser::Scoped> desktopBrowser_;
    AnalyticsServices analytics_;
};

}  // namespace vellora
