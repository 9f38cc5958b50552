/*
 * Installs the implementations behind the platform's service slots for one run, several of them
 * keeping their records in the given device folder. The analytics adapters have no slot of their
 * own: they sit in one static set that Install overwrites and Analytics reads. Install has to run
 * before a scene asks for the analytics. UseDesktopBrowser has to follow Install, because Install
 * puts in a browser too and would replace the desktop one.
 */
#include "scenes/DeviceServices.h"

#include <map>
#include <string>

#include "platform/analytics/LocalAppAnalytics.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/analytics/LocalFacebookAppEvents.h"
#include "platform/analytics/LocalGameAnalytics.h"
#include "platform/analytics/LocalScreenRecorder.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/haptics/LocalHaptics.h"
#include "platform/mobile/LocalBrowser.h"
#include "platform/mobile/LocalRatingDialog.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

// Every sound the game plays by name; all of them are effects.
constexpr const char* SoundNames[] = {
    "PopupSFX",
    "PremiumPopupSFX",
    "PostRewardSFX",
    "ClickSFX",
    "PurchaseSFX",
    "PremiumRewardSFX",
    "VELL_LoginTyping",
    "VELL_OutFitHairSelection_Ok",
    "VELL_OutFitDressSelect_Ok",
    "VELL_OutFitSkirtSelect_Ok",
    "VELL_OutFitShoesSelect_Ok",
    "VELL_OutFitOrnamentSelect_Ok",
    "VELL_FoodEating",
    "VELL_FoodDrinking",
};

constexpr const char* MusicSongs[] = {"Vellora Theme"};

// Built on the first call with five null pointers, which is what a caller of Analytics sees before
// Install. Writer and readers share this one object.
AnalyticsServices& Installed() {
    static AnalyticsServices services;
    return services;
}

// The manager is filled before it is handed out, so no caller of the installed one finds it
// without its groups. A new effect needs only an entry in SoundNames; its group is put on the
// effects bus here.
std::shared_ptr<platform::AudioManager> GameAudio() {
    auto audio = std::make_shared<platform::AudioManager>();
    for (const char* sound : SoundNames) audio->AddSoundGroup(sound, DeviceServices::EffectsBus);
    audio->AddPlaylistController(DeviceServices::MusicPlaylist, {std::begin(MusicSongs), std::end(MusicSongs)});
    return audio;
}

}  // namespace

void DeviceServices::Install(const std::filesystem::path& deviceFolder) {
    platform::Settings::Install(platform::SqliteSettingsStore::Open(deviceFolder));
    platform::CategoryNotificationScheduler::Install(
        std::make_shared<platform::LocalCategoryNotificationScheduler>(deviceFolder));
    platform::ChannelNotificationScheduler::Install(
        std::make_shared<platform::LocalChannelNotificationScheduler>(deviceFolder));
    platform::RatingDialog::Install(std::make_shared<platform::LocalRatingDialog>(deviceFolder));
    // The initialisers follow the field order of AnalyticsServices, so a field added there needs
    // its adapter at the same position here. The whole set is replaced at once, and a second
    // Install leaves no adapter of the earlier folder in it.
    Installed() = {
        std::make_shared<platform::LocalEngineAnalytics>(deviceFolder),
        std::make_shared<platform::LocalAppAnalytics>(deviceFolder),
        std::make_shared<platform::LocalScreenRecorder>(deviceFolder),
        std::make_shared<platform::LocalGameAnalytics>(deviceFolder),
        std::make_shared<platform::LocalFacebookAppEvents>(deviceFolder),
    };

    platform::Views::Install(std::make_shared<platform::Views>());
    // The mixer knows its parameters by these names, and both start at 0.0.
    platform::AudioMixer::Install(std::make_shared<platform::AudioMixer>(
        std::map<std::string, float>{{"MusicVolume", 0.0f}, {"SFXVolume", 0.0f}}));
    platform::AudioManager::Install(GameAudio());
    platform::Haptics::Install(std::make_shared<platform::LocalHaptics>());
    platform::MobileServicesRuntime::Install(std::make_shared<platform::MobileServicesRuntime>());
    platform::Browser::Install(std::make_shared<platform::LocalBrowser>(""));
}

void DeviceServices::UseDesktopBrowser() {
    platform::Browser::Install(std::make_shared<platform::LocalBrowser>("xdg-open"));
}

// The reference stays valid for the run and shows the adapters of a later Install too, since that
// assigns into the same object.
const AnalyticsServices& DeviceServices::Analytics() { return Installed(); }

}  // namespace vellora
