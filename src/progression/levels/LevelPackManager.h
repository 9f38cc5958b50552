#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/save/VLPlayerData.h"
#include "core/time/DisplayTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/View.h"
#include "progression/levels/LevelPackData.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

// The timed offer of a level's pack: it starts when the player reaches a level (or, a week after the last
// purchase, for a random unbought level), asks the tuning service which variant to show, counts down its
// window on the card, reminds the player three times and ends when the window passes or the pack is bought.
// What it remembers lives in the device's stored settings, so an offer outlives a restart.
class LevelPackManager : public engine::Component {
public:
    static constexpr const char* StartTimeKey = "LevelPackStartTime";
    static constexpr const char* EndTimeKey = "LevelPackEndTime";
    static constexpr const char* CurrentLevelKey = "CurrentLevelPack";
    static constexpr const char* CurrentTypeKey = "CurrentLevelPackType";
    static constexpr const char* StatusKeyPrefix = "LevelPackStatus";
    static constexpr const char* ReminderKeyPrefix = "LevelPackNotification";
    static constexpr const char* ProductPrefix = "Level Pack ";
    static constexpr const char* WrongAnswerError = "Wrong Level Type String Recieved in Level Pack Manager";
    // A week without an offer brings one for an unbought level.
    static constexpr std::uint64_t WeeklyOfferMs = 604'800'000;
    // A wrong tuning answer is asked again this often before the first variant is shown.
    static constexpr int AnswerRetries = 2;

    engine::Ref<VLPlayerData> playerData;
    const LevelPackData* data = nullptr;
    engine::Ref<VLNavigationSystem> navigationSystem;
    // The top bar's roll-up of both counters (start delay, end delay).
    std::function<void(float, float)> refreshTopPanel;
    // The offer card and its parts.
    engine::Ref<platform::View> levelPackView;
    engine::Ref<DisplayTime> timeLeftTimer;
    engine::Ref<engine::Text> priceTMP;
    engine::Ref<engine::Text> premiumCurrencyTMP;
    engine::Ref<engine::Text> normalCurrencyTMP;
    std::array<engine::Ref<engine::Image>, 3> _verifiedImages;

    // Makes the pack of `setLevel` the current offer, unless another level's offer is current, that pack was
    // bought, or the player is below the packs' first level. A new offer of unknown variant asks the tuning
    // service first; a new offer of known variant starts its window and reminders.
    void SetLevelPack(std::int32_t setLevel, bool isNew);
    // The tuning answer: the variant of the pending offer.
    void SetLevelType(const std::string& answer);
    void LevelPackInit();
    void LevelPackChecker();
    void DisplayLevelPack();
    void SetVerifiedImages();
    void SetupNotification(std::int32_t setLevel, bool isNew);
    // Grants pack `levelPackNo` (0 to 3) that the store reported bought; false, granting nothing, for a number
    // outside the variants.
    bool PurchaseLevelPack(std::int32_t levelPackNo, const std::string& productId, float price);
    void RemoveLevelPack();
    void ClearAll();

    // The card's buttons: "Buy" starts the store purchase of the shown variant (the store's report grants it);
    // the close hides the card until another level's offer begins or the game starts again.
    void BuyLevelPack();
    void CloseLevelPackView();

    // --- stored settings. Values a broken run left behind read as absent (times), -1 (type) or none (level).
    static std::uint64_t LevelPackStartTime();
    static void LevelPackStartTime(std::uint64_t ticks);
    static std::uint64_t LevelPackEndTime();
    static void LevelPackEndTime(std::uint64_t ticks);
    static std::int32_t CurrentLevelPack();
    static void CurrentLevelPack(std::int32_t level);
    static std::int32_t CurrentLevelPackType();
    static void CurrentLevelPackType(std::int32_t type);
    // Reminder 1 to 3.
    static std::string LevelPackNotification(int reminder);
    static void LevelPackNotification(int reminder, const std::string& id);
    static bool IsLevelPackCompleted(std::int32_t level);
    static void SetLevelPackCompleted(std::int32_t level);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void AskForType();
    engine::Routine CheckRoutine();
    engine::Routine AnswerTimeout(int ask);
    engine::Routine ShowProfileLater();
    const LevelPackData::LevelPackStruct& Variant(std::int32_t type) const;
    void ShowView(bool shown);

    std::uint64_t _levelPackTotalTimeToWait = 0;
    engine::Subscription answer_;
    int wrongAnswers_ = 0;
    // Counts the questions asked, so that a time-out only acts on the latest one.
    int asks_ = 0;
    // The level whose card the player closed in this run.
    std::int32_t closedLevel_ = 0;
};

}  // namespace vellora
