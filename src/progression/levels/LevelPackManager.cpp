/*
 * Runs one level-pack offer at a time from stored settings: level 0 means no offer, a level
 * without a type is an offer waiting for its variant, and a level with a type is on sale. A check
 * each second removes an offer whose window is over, or draws a new level once the wait since the
 * end stamp has passed. SetLevelPack stores the level and asks for a variant; the answer or a
 * time-out reaches SetLevelType, which calls SetLevelPack again to show the card and start the
 * window. A purchase credits the variant and clears the offer.
 */
#include "progression/levels/LevelPackManager.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/save/PlayerCloudDataManager.h"
#include "core/time/TimerUtils.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "platform/views/Views.h"
#include "progression/levels/LevelUpGameTune.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/tuning/GameTuneManager.h"

namespace vellora {

namespace {

constexpr std::int32_t HighestLevel = 15;
constexpr std::int32_t FirstPackLevel = 2;
// Variant 0 is a real pack, so "no variant yet" needs a value below it.
constexpr std::int32_t NoType = -1;
constexpr std::uint64_t MsPerHour = 3'600'000;
// The reminders come this long before the window ends.
constexpr std::array<std::uint64_t, 3> ReminderLeadMs{24 * MsPerHour, 6 * MsPerHour, 3 * MsPerHour};
const std::array<const char*, 3> ReminderTexts{"One Day to go!", "6 Hours to go!", "3 Hours to go!"};
// The top bar rolls both counters up after a purchase; the profile shows once it has.
constexpr float RefreshStartDelay = 0.3f;
constexpr float RefreshEndDelay = 1.2f;
constexpr float ProfileDelaySeconds = 1.5f;
constexpr const char* BottomBarView = "BottomPanel";

platform::SettingsStore& Stored() { return platform::Settings::Current(); }

std::uint64_t Now() { return static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()); }

// A broken value is reported once a key, then read by its rule silently.
void ReportBroken(const std::string& key, const std::string& value) {
    static std::set<std::string> reported;
    if (reported.insert(key).second) {
        engine::Log::Warning("The stored setting " + key + " holds \"" + value + "\", which it cannot hold; it is ignored");
    }
}

// A stamp's getter stores now when the stamp is absent or does not parse.
std::uint64_t Stamp(const char* key) {
    if (Stored().HasKey(key)) {
        const std::string text = Stored().GetString(key);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be a number: "12a" parses as 12 but stops before the end, so it
        // counts as broken and is replaced by now.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return value;
        ReportBroken(key, text);
    }
    const std::uint64_t now = Now();
    Stored().SetString(key, std::to_string(now));
    return now;
}

// The stamp as stored, or 0 when absent or broken, written back.
void RewriteStamp(const char* key) {
    std::uint64_t value = 0;
    if (Stored().HasKey(key)) {
        const std::string text = Stored().GetString(key);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) value = 0;
    }
    Stored().SetString(key, std::to_string(value));
}

// A stream prints up to six significant digits without trailing zeros, so 4.99 gives "$4.99" and 5
// gives "$5".
std::string PriceText(float cost) {
    std::ostringstream text;
    text << cost;
    return "$" + text.str();
}

void Send(ANALYTICS_EVENTS event, AnalyticsParameters parameters) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(event, std::move(parameters));
    }
}

}  // namespace

// --- stored settings

std::uint64_t LevelPackManager::LevelPackStartTime() { return Stamp(StartTimeKey); }
void LevelPackManager::LevelPackStartTime(std::uint64_t ticks) { Stored().SetString(StartTimeKey, std::to_string(ticks)); }
std::uint64_t LevelPackManager::LevelPackEndTime() { return Stamp(EndTimeKey); }
void LevelPackManager::LevelPackEndTime(std::uint64_t ticks) { Stored().SetString(EndTimeKey, std::to_string(ticks)); }

std::int32_t LevelPackManager::CurrentLevelPack() {
    const std::int32_t level = Stored().GetInt(CurrentLevelKey, 0);
    // 0 and 2 to 15 are accepted; a stored 1 or 16 reads as no offer, while the setting itself
    // stays as it is until the next write.
    if (level == 0 || (level >= FirstPackLevel && level <= HighestLevel)) return level;
    ReportBroken(CurrentLevelKey, std::to_string(level));
    return 0;
}
void LevelPackManager::CurrentLevelPack(std::int32_t level) { Stored().SetInt(CurrentLevelKey, level); }

std::int32_t LevelPackManager::CurrentLevelPackType() {
    const std::int32_t type = Stored().GetInt(CurrentTypeKey, NoType);
    if (type >= NoType && type < static_cast<std::int32_t>(LevelPackData::PackTypes)) return type;
    ReportBroken(CurrentTypeKey, std::to_string(type));
    return NoType;
}
void LevelPackManager::CurrentLevelPackType(std::int32_t type) { Stored().SetInt(CurrentTypeKey, type); }

std::string LevelPackManager::LevelPackNotification(int reminder) {
    return Stored().GetString(ReminderKeyPrefix + std::to_string(reminder));
}
void LevelPackManager::LevelPackNotification(int reminder, const std::string& id) {
    Stored().SetString(ReminderKeyPrefix + std::to_string(reminder), id);
}

bool LevelPackManager::IsLevelPackCompleted(std::int32_t level) {
    return Stored().GetInt(StatusKeyPrefix + std::to_string(level), 0) == 1;
}
void LevelPackManager::SetLevelPackCompleted(std::int32_t level) {
    Stored().SetInt(StatusKeyPrefix + std::to_string(level), 1);
}

// --- lifecycle

void LevelPackManager::Start() {
    if (!data) throw std::logic_error("LevelPackManager has no level pack data");
    _levelPackTotalTimeToWait = data->WindowMs();
    // Has to run before the stamps are rewritten: the getters it uses replace a missing stamp with
    // now, whereas RewriteStamp would store 0. On a first run the end stamp thus begins at now,
    // and the wait for a drawn offer counts from there.
    LevelPackChecker();
    StartRoutine(CheckRoutine());
    RewriteStamp(StartTimeKey);
    RewriteStamp(EndTimeKey);
    LevelPackInit();
}

// The subscription lasts from enable to disable, so an answer raised in between a disable and the
// next enable is not received and leaves the offer pending.
void LevelPackManager::OnEnable() {
    answer_ = LevelUpGameTune::Instance().m_GameTuneAnswer.Subscribe(
        engine::Guard(*this, [this](const std::string& answer) { SetLevelType(answer); }));
}

void LevelPackManager::OnDisable() { answer_.Reset(); }

// Waits before it checks, because Start has just done the first check itself. The same tick also
// refreshes the countdown text.
engine::Routine LevelPackManager::CheckRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        LevelPackChecker();
    }
}

// Picks up the offer that an earlier session left in the settings. One with a variant is only
// drawn again, since passing false keeps its start stamp and reminders.
void LevelPackManager::LevelPackInit() {
    const std::int32_t level = CurrentLevelPack();
    if (level == 0) {
        ShowView(false);
        return;
    }
    // An offer still waiting for its variant asks again: its window begins with the answer.
    SetLevelPack(level, CurrentLevelPackType() == NoType);
}

void LevelPackManager::LevelPackChecker() {
    const std::int32_t level = CurrentLevelPack();
    if (level != 0) {
        // A pending offer has no window yet; its answer (or the time-out) decides it.
        if (CurrentLevelPackType() == NoType) return;
        const std::uint64_t start = LevelPackStartTime();
        if (TimerUtils::isRewardReady(start, static_cast<double>(_levelPackTotalTimeToWait))) {
            // The level is not marked as completed here, so an offer that ran out unbought can be
            // drawn again. The end stamp is left alone too: the next wait still counts from the
            // last purchase, or from the first reading of the stamp.
            RemoveLevelPack();
        } else if (DisplayTime* timer = timeLeftTimer.Get()) {
            timer->ShowTime(start, _levelPackTotalTimeToWait);
        }
        return;
    }
    if (TimerUtils::ElapsedMs(LevelPackEndTime()) < WeeklyOfferMs) return;
    // A player at level 4 who has bought the pack of level 3 gets a draw between levels 2 and 4.
    // At level 1 the list is empty and nothing is offered.
    std::vector<std::int32_t> unbought;
    for (std::int32_t candidate = FirstPackLevel; candidate <= VLPlayerData::GetPlayerLevel(); ++candidate) {
        if (!IsLevelPackCompleted(candidate)) unbought.push_back(candidate);
    }
    if (unbought.empty()) return;
    const int pick = engine::Random::Current().NextInt(0, static_cast<int>(unbought.size()));
    SetLevelPack(unbought[static_cast<std::size_t>(pick)], true);
}

// --- the offer

void LevelPackManager::SetLevelPack(std::int32_t setLevel, bool isNew) {
    const std::int32_t current = CurrentLevelPack();
    // One offer at a time: another level is refused while an offer is pending or on sale, but the
    // same level may pass, which SetLevelType and LevelPackInit rely on.
    if (current != 0 && current != setLevel) return;
    if (IsLevelPackCompleted(setLevel)) return;
    if (VLPlayerData::GetPlayerLevel() < data->MinimumLevelPackLevel) return;
    CurrentLevelPack(setLevel);
    // First pass of a new offer: it stops here with only the level stored. The second pass comes
    // from SetLevelType with the type set, and goes on to draw the card and start the window.
    if (isNew && CurrentLevelPackType() == NoType) {
        AskForType();
        return;
    }
    if (CurrentLevelPackType() != NoType) DisplayLevelPack();
    SetupNotification(setLevel, isNew);
}

void LevelPackManager::AskForType() {
    // The number is taken before the question goes out, so even an answer raised inside
    // AskQuestion makes this time-out stale. A later ask does the same to the earlier ones.
    const int ask = ++asks_;
    LevelUpGameTune::Instance().AskQuestion();
    StartRoutine(AnswerTimeout(ask));
}

engine::Routine LevelPackManager::AnswerTimeout(int ask) {
    // The service's time-out runs from the moment it is started and asked.
    engine::WaitUntil started{[] { return GameTuneManager::Instance().Started(); }};
    co_await started;
    co_await engine::WaitForSeconds{static_cast<float>(GameTuneManager::AskQuestionsTimeoutSeconds)};
    if (ask != asks_ || CurrentLevelPack() == 0 || CurrentLevelPackType() != NoType) co_return;
    engine::Log::Warning("The tuning service gave no level pack variant in time; the first variant is offered");
    // Uses the name rather than the index, so the fallback takes the same path as a real answer
    // and is found at index 0.
    SetLevelType(LevelUpGameTune::Alternatives()[0].name);
}

void LevelPackManager::SetLevelType(const std::string& answer) {
    // A late or repeated answer must not change a variant already on sale, nor restart its window
    // through SetLevelPack.
    if (CurrentLevelPack() == 0 || CurrentLevelPackType() != NoType) {
        engine::Log::Warning("A level pack variant \"" + answer + "\" came with no offer waiting for one; it is ignored");
        return;
    }
    const auto& alternatives = LevelUpGameTune::Alternatives();
    const auto found = std::find_if(alternatives.begin(), alternatives.end(),
                                    [&answer](const auto& alternative) { return alternative.name == answer; });
    std::int32_t type = 0;
    if (found == alternatives.end()) {
        engine::Log::Error(WrongAnswerError);
        // The first AnswerRetries unknown names in a row each ask again, which also starts a new
        // time-out; the next one falls through with type 0.
        if (++wrongAnswers_ <= AnswerRetries) {
            AskForType();
            return;
        }
        engine::Log::Warning("The tuning service named no level pack variant again; the first variant is offered");
    } else {
        type = static_cast<std::int32_t>(found - alternatives.begin());
    }
    wrongAnswers_ = 0;
    ++asks_;  // the answer is in: a time-out still running has nothing left to decide
    // Stored before the call below, which would otherwise find no type and ask again.
    CurrentLevelPackType(type);
    SetLevelPack(CurrentLevelPack(), true);
}

// Throws for NoType, so a caller has to know that a variant is set; SetLevelPack tests for it
// before it draws the card.
const LevelPackData::LevelPackStruct& LevelPackManager::Variant(std::int32_t type) const {
    if (type < 0 || static_cast<std::size_t>(type) >= data->levelPackStructs.size()) {
        throw std::out_of_range("no level pack variant " + std::to_string(type));
    }
    return data->levelPackStructs[static_cast<std::size_t>(type)];
}

void LevelPackManager::DisplayLevelPack() {
    const auto& variant = Variant(CurrentLevelPackType());
    if (engine::Text* price = priceTMP.Get()) price->SetText(PriceText(variant.Cost));
    if (engine::Text* money = premiumCurrencyTMP.Get()) {
        money->SetText(LargeNumberHelper::LargeNumberShortner(variant.PremiumCurrency) + " Money");
    }
    if (engine::Text* coins = normalCurrencyTMP.Get()) {
        coins->SetText(LargeNumberHelper::LargeNumberShortner(variant.NormalCurrency) + " Gold");
    }
    SetVerifiedImages();
    // The texts and badges are filled in either case; only the showing is held back for a level
    // whose card the player has closed.
    if (closedLevel_ != CurrentLevelPack()) ShowView(true);
}

void LevelPackManager::ShowView(bool shown) {
    platform::View* view = levelPackView.Get();
    // A view already in the wanted state is left alone, so repeated calls do not show or hide it
    // twice.
    if (!view || view->IsVisible() == shown) return;
    if (shown) {
        view->Show(false);
    } else {
        view->Hide(false);
    }
}

void LevelPackManager::SetVerifiedImages() {
    // By the reward type's number: 16 none, 17 the last two, 18 the last, 19 all three.
    std::array<bool, 3> on{};
    switch (static_cast<std::int32_t>(Variant(CurrentLevelPackType()).Type)) {
        case 16: on = {false, false, false}; break;
        case 17: on = {false, true, true}; break;
        case 18: on = {false, false, true}; break;
        case 19: on = {true, true, true}; break;
        default: return;
    }
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (engine::Image* badge = _verifiedImages[i].Get()) badge->GetNode().SetActive(on[i]);
    }
}

void LevelPackManager::SetupNotification(std::int32_t setLevel, bool isNew) {
    if (!isNew) return;
    // The window starts here, once the variant is known, and before the notification checks, so it
    // also runs for a player who has reminders turned off.
    LevelPackStartTime(Now());
    // Old ids are blanked first, so a reminder that is skipped below leaves no earlier id for
    // ClearAll to cancel.
    for (int reminder = 1; reminder <= 3; ++reminder) LevelPackNotification(reminder, "");
    if (!playerData || !playerData->ShowNotification()) return;
    LocalNotificationSystem* reminders = LocalNotificationSystem::Instance();
    if (!reminders) return;
    const std::string title = ProductPrefix + std::to_string(setLevel);
    // A window of 48 hours sets reminders after 86,400, 151,200 and 162,000 seconds. One of 5
    // hours skips the first two and sets the last after 7,200 seconds.
    for (std::size_t i = 0; i < ReminderLeadMs.size(); ++i) {
        // Also guards the unsigned subtraction below, which would wrap to a huge delay if the lead
        // were longer than the window.
        if (_levelPackTotalTimeToWait <= ReminderLeadMs[i]) continue;  // the window is shorter than the lead
        const std::uint64_t seconds = (_levelPackTotalTimeToWait - ReminderLeadMs[i]) / 1000;
        if (seconds == 0) continue;
        LevelPackNotification(static_cast<int>(i) + 1, reminders->ScheduleNotification(title, ReminderTexts[i], seconds));
    }
}

void LevelPackManager::BuyLevelPack() {
    const std::int32_t type = CurrentLevelPackType();
    if (CurrentLevelPack() == 0 || type == NoType) return;
    // The product id names the variant counted from 1, not the level: type 2 is bought as the
    // prefix followed by 3. Nothing is granted here; that is left to PurchaseLevelPack.
    platform::Store::Current().Purchase(ProductPrefix + std::to_string(type + 1));
}

void LevelPackManager::CloseLevelPackView() {
    // Closing hides the card but keeps the offer and its countdown. The level is remembered in a
    // member, not in the settings, so a restart shows the card again.
    closedLevel_ = CurrentLevelPack();
    ShowView(false);
}

bool LevelPackManager::PurchaseLevelPack(std::int32_t levelPackNo, const std::string& productId, float price) {
    if (levelPackNo < 0 || static_cast<std::size_t>(levelPackNo) >= data->levelPackStructs.size()) {
        engine::Log::Error("The store reported level pack " + std::to_string(levelPackNo + 1) + " (" + productId +
                           "), which is no level pack; it grants nothing");
        return false;
    }
    (void)price;  // the store's price is reported by the store itself
    // Pays the variant the store reports, not the one on offer, so a purchase that completes after
    // the window has ended still grants its currencies.
    const auto& variant = data->levelPackStructs[static_cast<std::size_t>(levelPackNo)];
    const std::int32_t lastLevel = playerData ? playerData->PlayerLastLevel() : VLPlayerData::GetPlayerLevel();
    Send(ANALYTICS_EVENTS::LEVEL_PACK_PURCHASED, {{"level", lastLevel}, {"packID", levelPackNo}});
    if (playerData) {
        playerData->PremiumCurrency(playerData->PremiumCurrency() + variant.PremiumCurrency);
        playerData->NormalCurrency(playerData->NormalCurrency() + variant.NormalCurrency);
    }
    // The currencies are on disk before the pack counts as bought: a quit now loses neither.
    PlayerCloudDataManager::Instance().SaveNow();
    if (refreshTopPanel) refreshTopPanel(RefreshStartDelay, RefreshEndDelay);
    StartRoutine(ShowProfileLater());
    // The level has to be read before ClearAll resets it to 0. With no offer left there is no
    // level to mark.
    if (const std::int32_t level = CurrentLevelPack(); level != 0) SetLevelPackCompleted(level);
    // Starts the WeeklyOfferMs wait that LevelPackChecker measures before it draws another level.
    LevelPackEndTime(Now());
    ClearAll();
    return true;
}

engine::Routine LevelPackManager::ShowProfileLater() {
    co_await engine::WaitForSeconds{ProfileDelaySeconds};
    // Looked up after the wait, not before it, and skipped when there is no navigation system by
    // then.
    if (VLNavigationSystem* navigation = navigationSystem.Get()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::ProfilePanel);
        // The profile is a page of the bottom bar; an offer bought over the reward screen, which hides the
        // bar, would otherwise leave the player on it with no way to another page.
        platform::Views::Current().Show(navigation->Category, BottomBarView);
    }
}

// Level and type are reset together: a type left behind would make the next new offer skip the
// question and go on sale with the old variant.
void LevelPackManager::RemoveLevelPack() {
    ShowView(false);
    CurrentLevelPack(0);
    CurrentLevelPackType(NoType);
}

void LevelPackManager::ClearAll() {
    RemoveLevelPack();
    if (LocalNotificationSystem* reminders = LocalNotificationSystem::Instance()) {
        // Cancelling needs the stored ids, so it comes before they are blanked. The blanking
        // itself happens even without a notification system.
        for (int reminder = 1; reminder <= 3; ++reminder) reminders->CancelNotification(LevelPackNotification(reminder));
    }
    for (int reminder = 1; reminder <= 3; ++reminder) LevelPackNotification(reminder, "");
}

}  // namespace vellora
