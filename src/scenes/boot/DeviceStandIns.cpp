/*
 * Installs the local platform services for one run and puts the stored volume levels on the mixer.
 * The members' constructors fill the service slots in the order the header declares them, and the
 * constructor's body then works through the slots just filled. GameAudio prepares the sound groups
 * and the playlist before the audio manager is installed. The browser is the one service that can
 * be replaced later, through UseDesktopBrowser.
 */
#include "scenes/boot/DeviceStandIns.h"

#include <map>
#include <string>

#include "core/data/DataFolder.h"
#include "platform/analytics/LocalAppAnalytics.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/analytics/LocalFacebookAppEvents.h"
#include "platform/analytics/LocalGameAnalytics.h"
#include "platform/analytics/LocalScreenRecorder.h"
#include "platform/haptics/LocalHaptics.h"
#include "platform/mobile/LocalBrowser.h"
#include "platform/mobile/LocalRatingDialog.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shell/settings/MusicSettingsManager.h"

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
// The welcome and loading screens' music, played by name as a looping sound group on no bus, at the music level:
// muting the effects leaves it playing, and the music switch silences it where it plays.
constexpr const char* SceneMusic = "SceneLoaderMusic";
// The food, meme and travel games' music (UploadPanelBuilder), sound groups of the same kind.
constexpr const char* GameMusic[] = {"FoodGameMusic", "MemeGameMusic", "TravelGameMusic"};

// Makes a manager that knows 18 sound groups, 14 effects and 4 pieces of music, and one playlist.
// A name played elsewhere in the game has to match one of these entries exactly.
std::shared_ptr<platform::AudioManager> GameAudio() {
    auto audio = std::make_shared<platform::AudioManager>();
    for (const char* sound : SoundNames) {
        // Effects share both the bus and the mixer parameter, so one level governs them all.
        audio->AddSoundGroup(sound, DeviceStandIns::EffectsBus, platform::AudioRoute::Effects().mixerParameter);
    }
    // Takes the music parameter, so this group follows the music level set in the constructor; the
    // last argument makes it loop.
    audio->AddSoundGroup(SceneMusic, "", platform::AudioRoute::Music().mixerParameter, true);
    for (const char* music : GameMusic) {
        audio->AddSoundGroup(music, "", platform::AudioRoute::Music().mixerParameter, true);
    }
    // The list is made from the whole array, so a new song needs only an entry in MusicSongs.
    audio->AddPlaylistController(DeviceStandIns::MusicPlaylist, {std::begin(MusicSongs), std::end(MusicSongs)});
    return audio;
}

}  // namespace

// Members are built in the header's declaration order, whatever the order written here. ads_ and
// store_ must stay declared before adMediation_ and storeSlot_, which are built from them. The
// store takes two places: its records go to the device folder, while its catalogue is read from
// the data folder. If one of these steps throws, the members already built are destroyed in
// reverse order and the constructor's body doesn't run.
DeviceStandIns::DeviceStandIns(const std::filesystem::path& deviceFolder)
    : folder_(std::make_shared<platform::DeviceFolder>(deviceFolder)),
      settings_(platform::SqliteSettingsStore::Open(deviceFolder)),
      categoryNotifications_(std::make_shared<platform::LocalCategoryNotificationScheduler>(deviceFolder)),
      channelNotifications_(std::make_shared<platform::LocalChannelNotificationScheduler>(deviceFolder)),
      ratingDialog_(std::make_shared<platform::LocalRatingDialog>(deviceFolder)),
      views_(std::make_shared<platform::Views>()),
      mixer_(platform::AudioMixer::MakeDefault()),
      audio_(GameAudio()),
      haptics_(std::make_shared<platform::LocalHaptics>()),
      mobileServices_(std::make_shared<platform::MobileServicesRuntime>()),
      moduleConsents_(std::make_shared<platform::ModuleConsents>(deviceFolder)),
      consentDialogs_(std::make_shared<platform::ConsentDialogs>()),
      nativeAlert_(std::make_shared<platform::NativeAlert>()),
      regionStatus_(std::make_shared<platform::RegionStatus>()),
      ads_(std::make_shared<platform::LocalAdMediation>(deviceFolder)),
      adMediation_(ads_),
      store_(std::make_shared<platform::LocalStore>(
          deviceFolder, platform::LocalStore::LoadCatalogue(DataFolder::Find() / StoreCatalogueFile))),
      storeSlot_(store_),
      http_(std::make_shared<platform::HttpClient>()),
      browser_(std::make_shared<platform::LocalBrowser>("")),
      analytics_{
          std::make_shared<platform::LocalEngineAnalytics>(deviceFolder),
          std::make_shared<platform::LocalAppAnalytics>(deviceFolder),
          std::make_shared<platform::LocalScreenRecorder>(deviceFolder),
          std::make_shared<platform::LocalGameAnalytics>(deviceFolder),
          std::make_shared<platform::LocalFacebookAppEvents>(deviceFolder),
      } {
    // The mixer starts at the levels the player chose, so that nothing sounds louder before a scene reads them.
    platform::AudioMixer& mixer = platform::AudioMixer::Current();
    // Reads through the slot that settings_ filled above, so this has to stay in the body, after
    // the members are built.
    platform::SettingsStore& stored = platform::Settings::Current();
    // Without a stored value the level is set to 0.0f. The parameter is the one the music groups
    // were added with, so the level reaches them too.
    mixer.SetFloat(platform::AudioRoute::Music().mixerParameter,
                   stored.GetFloat(MusicSettingsManager::MusicVolumeKey, 0.0f));
    mixer.SetFloat(platform::AudioRoute::Effects().mixerParameter,
                   stored.GetFloat(MusicSettingsManager::SFXVolumeKey, 0.0f));
}

void DeviceStandIns::UseDesktopBrowser() {
    // Puts a second browser in place while browser_ stays alive beneath it. desktopBrowser_ is
    // declared after browser_ and so is destroyed first. A repeated call destroys the earlier
    // desktop entry before making the new one.
    desktopBrowser_.emplace(std::make_shared<platform::LocalBrowser>("xdg-open"));
}

}  // namespace vellora
