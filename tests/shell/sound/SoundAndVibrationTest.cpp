/*
 * Checks the shell's vibration, sound, music and language settings by what reaches the haptics,
 * the audio manager, the settings store and analytics. The fixture installs haptics and audio
 * objects that keep a list of what they were asked to do. A test typically writes a stored switch,
 * calls a manager, lets time pass and compares the list. The order of those steps matters: a
 * vibration reads its switch when it is asked for, but plays after its delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioManager.h"
#include "platform/audio/EventSounds.h"
#include "platform/haptics/LocalHaptics.h"
#include "shell/ShellServicesFixture.h"
#include "shell/settings/LanguageSettingsManager.h"
#include "shell/settings/MusicSettingsManager.h"
#include "shell/settings/VibrateSettingsManager.h"
#include "shell/sound/GameMusicLoopHandler.h"
#include "shell/sound/SoundManager.h"
#include "shell/sound/VibrationManager.h"

namespace vellora {
namespace {

using E = ANALYTICS_EVENTS;
using platform::HapticType;
using Haptic = std::optional<HapticType>;

class SoundAndVibrationTest : public testing::ShellServicesTest {
protected:
    // An empty entry is a vibration that has no haptic type, while an empty list means that
    // nothing was played at all.
    std::vector<Haptic> Felt() const {
        std::vector<Haptic> felt;
        for (const auto& record : haptics->Records()) felt.push_back(record.type);
        return felt;
    }

    // Installed as the current haptics and kept under its concrete type, so tests can read its
    // records and change whether haptics are supported.
    std::shared_ptr<platform::LocalHaptics> haptics =
        scope.Use<platform::Haptics>(std::make_shared<platform::LocalHaptics>());
    std::shared_ptr<platform::AudioManager> audio =
        scope.Use<platform::AudioManager>(std::make_shared<platform::AudioManager>());
};

TEST_F(SoundAndVibrationTest, EachVibrationPlaysItsHapticAfterItsDelay) {
    using Call = void (VibrationManager::*)(float);
    // Pairs each method with the haptic it must play. SimpleVibration is the one that plays
    // without a type.
    const struct {
        Call call;
        Haptic haptic;
    } cases[] = {
        {&VibrationManager::SimpleVibration, std::nullopt},
        {&VibrationManager::SectionVibration, HapticType::Selection},
        {&VibrationManager::SuccessVibration, HapticType::Success},
        {&VibrationManager::WarningVibration, HapticType::Warning},
        {&VibrationManager::FailureVibration, HapticType::Failure},
        {&VibrationManager::LightImpactVibration, HapticType::LightImpact},
        {&VibrationManager::MediumImpactVibration, HapticType::MediumImpact},
        {&VibrationManager::HeavyImpactVibration, HapticType::HeavyImpact},
        {&VibrationManager::RigidVibration, HapticType::RigidImpact},
        {&VibrationManager::SoftVibration, HapticType::SoftImpact},
    };
    // Vibration counts as off while nothing is stored, so the switch has to be turned on first.
    store->SetInt("VibrationStatus", 1);
    VibrationManager vibration;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        (vibration.*c.call)(0.5f);
        // The delay is 0.5 s: at 0.45 s nothing may have played yet, and at 0.55 s it must have.
        Seconds(0.45);
        EXPECT_TRUE(haptics->Records().empty());
        Seconds(0.1);
        // Expects exactly one record, so each pass ends by resetting the haptics. The reset
        // assigns to the existing object, which keeps it the one that is installed.
        EXPECT_EQ(Felt(), std::vector<Haptic>{c.haptic});
        *haptics = platform::LocalHaptics();
    }
}

TEST_F(SoundAndVibrationTest, SwitchIsReadWhenTheVibrationIsAsked) {
    VibrationManager vibration;
    vibration.SuccessVibration(0.0f);  // a fresh install: off
    // Neither a missing value nor 2 turns vibration on; the stored value has to be 1.
    store->SetInt("VibrationStatus", 2);
    vibration.SuccessVibration(0.0f);
    // With no delay, three frames are time enough for a vibration to show up if one had been
    // started.
    Frames(3);
    EXPECT_TRUE(haptics->Records().empty());

    store->SetInt("VibrationStatus", 1);
    vibration.HeavyImpactVibration(1.0f);
    // Switched off one second before the vibration is due. It still plays, because the switch was
    // read when it was asked for.
    store->SetInt("VibrationStatus", 0);
    Seconds(1.1);
    EXPECT_EQ(Felt(), std::vector<Haptic>{HapticType::HeavyImpact});
}

TEST_F(SoundAndVibrationTest, HapticsSupportIsTakenWhenTheAssetIsMade) {
    haptics->SetSupported(false);
    // Each check makes a new manager, since support is read during construction and kept in the
    // field.
    EXPECT_FALSE(VibrationManager().isHapticsSupported);
    haptics->SetSupported(true);
    EXPECT_TRUE(VibrationManager().isHapticsSupported);
}

TEST_F(SoundAndVibrationTest, VibrationSwitchReportsAndStores) {
    auto& settings = TestScene().CreateRoot("Settings").AddComponent<VibrateSettingsManager>();
    settings.Toggle(true);
    EXPECT_EQ(store->GetInt("VibrationStatus"), 1);
    settings.Toggle(false);
    // The fallback of 7 tells a stored 0 from a value that was never written.
    EXPECT_EQ(store->GetInt("VibrationStatus", 7), 0);
    EXPECT_EQ(TakeEvents(), (std::vector{Event(E::VIBRATE_TOGGLE, {{"status", true}}),
                                         Event(E::VIBRATE_TOGGLE, {{"status", false}})}));
}

TEST_F(SoundAndVibrationTest, EffectsCountAsSilentWithinFiveDecibelsOfSilence) {
    // Silence lies at -80, and a level up to 5 away on either side counts as silent, both ends
    // included: -75 and -85 are silent. -85.1 is 5.1 away and so counts as active, although it is
    // lower. With nothing stored, effects are active.
    const struct {
        std::optional<float> level;
        bool active;
    } cases[] = {
        {std::nullopt, true}, {0.0f, true}, {-74.9f, true}, {-75.0f, false}, {-76.0f, false},
        {-80.0f, false},      {-85.0f, false}, {-85.1f, true},
    };
    for (const auto& c : cases) {
        // The trace shows 1 for the case without a stored level, a number that no other case uses.
        SCOPED_TRACE(c.level ? *c.level : 1.0f);
        store->DeleteAll();
        if (c.level) MusicSettingsManager::SFXVolumeLevel(*c.level);
        EXPECT_EQ(MusicSettingsManager::IsSoundActive(), c.active);
    }
    store->DeleteAll();
    EXPECT_EQ(MusicSettingsManager::MusicVolumeLevel(), 1.0f);
}

TEST_F(SoundAndVibrationTest, SoundManagerPlaysOneSoundAtATime) {
    auto line1 = std::make_shared<platform::AudioClip>(platform::AudioClip{"Voice1"});
    auto line2 = std::make_shared<platform::AudioClip>(platform::AudioClip{"Voice2"});
    SoundManager& sound = SoundManager::Instance();
    Frames(1);
    sound.PlaySound(line1);
    sound.PlaySound(line2);
    // A null clip stops the current sound and starts nothing, leaving the source without a clip.
    sound.PlaySound(nullptr);
    using Action = platform::AudioRecord::Action;
    // Every call stops the source before anything plays, so three calls give five records. The
    // first stop names no sound because no clip was set yet, and the later ones name the clip that
    // was cut off.
    std::vector<std::pair<Action, std::string>> heard;
    for (const auto& record : audio->Records()) heard.emplace_back(record.action, record.sound);
    EXPECT_EQ(heard, (std::vector<std::pair<Action, std::string>>{{Action::Stop, ""},
                                                                  {Action::Play, "Voice1"},
                                                                  {Action::Stop, "Voice1"},
                                                                  {Action::Play, "Voice2"},
                                                                  {Action::Stop, "Voice2"}}));
    ASSERT_TRUE(sound.audioSource);
    EXPECT_EQ(sound.audioSource->clip, nullptr);
    EXPECT_EQ(&SoundManager::Instance(), &sound);
}

TEST_F(SoundAndVibrationTest, SceneMusicFollowsTheStoredMusicSwitchAtStart) {
    // A missing value or 1 enables the music and 0 disables it. The two cases with 2 show that
    // such a value leaves the component as it was, whether on or off.
    const struct {
        std::optional<int> stored;
        bool enabledBefore;
        bool enabledAfter;
    } cases[] = {
        {std::nullopt, false, true}, {1, false, true}, {0, true, false}, {2, true, true}, {2, false, false},
    };
    // Has the same name as the sound that the component below is given to play.
    audio->AddSoundGroup("MenuMusic");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        store->DeleteAll();
        if (c.stored) store->SetInt("MusicToggle", *c.stored);
        engine::Node& node = TestScene().CreateRoot("Music");
        auto& sounds = node.AddComponent<platform::EventSounds>("MenuMusic");
        // Set before the handler is added and before a frame runs, so the handler meets this state
        // when it starts.
        sounds.SetEnabled(c.enabledBefore);
        node.AddComponent<GameMusicLoopHandler>();
        Frames(2);
        EXPECT_EQ(sounds.Enabled(), c.enabledAfter);
        EXPECT_EQ(sounds.Sounding(), c.enabledAfter);
        // Removed before the next case, so two music nodes never sound together.
        engine->Destroy(node);
        Frames(1);
    }
}

TEST_F(SoundAndVibrationTest, LanguageChoiceIsReportedAndKept) {
    // With nothing stored the language index is 0.
    EXPECT_EQ(LanguageSettingsManager::Language(), 0);
    LanguageSettingsManager::SetLanguage(3);
    EXPECT_EQ(LanguageSettingsManager::Language(), 3);
    EXPECT_EQ(store->GetInt("LanguageSettings"), 3);
    // The event carries the chosen index, and one choice sends one event.
    EXPECT_EQ(TakeEvents(), std::vector{Event(E::SET_LANGUAGE, {{"index", 3}})});
}

}  // namespace
}  // namespace vellora
