/*
 * Fills the statistics panel from the saved player data. Enabling the component runs Refresh,
 * which writes the counters as plain digits and passes the stored level through ShownLevel for the
 * level and follower lines. The progress bar works its level out of the same data in the same way,
 * so the two agree. References left unset are skipped.
 */
#include "progression/stats/VLPlayerStatsManager.h"

#include <algorithm>

#include "core/save/VLPlayerData.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellora {

namespace {

template <typename Number>
void Write(const engine::Ref<engine::Text>& text, Number value) {
    if (text) text->SetText(std::to_string(value));
}

}  // namespace

void VLPlayerStatsManager::OnEnable() { Refresh(); }

// Keeps level - 1 a usable index into the thresholds: a stored 0 reads as 1, a stored 20 as 15.
std::int32_t VLPlayerStatsManager::ShownLevel(std::int32_t stored) { return std::clamp(stored, 1, TopLevel); }

std::string VLPlayerStatsManager::FollowerRequirements(std::uint64_t followers, std::int32_t level) {
    // Entry level - 1 holds the threshold for leaving that level, so level 1 reads entry 0 and
    // level 14 entry 13. The level must be 1 or more: a 0 would turn into a huge index in the
    // cast.
    const std::string next =
        level < TopLevel
            ? LargeNumberHelper::LargeNumberShortner(
                  static_cast<std::uint64_t>(VLPlayerData::followersRequired[static_cast<std::size_t>(level - 1)]))
            : NoNextLevelText;
    return LargeNumberHelper::LargeNumberShortner(followers) + "/" + next;
}

float VLPlayerStatsManager::CalculateLevelProgressPercent() const {
    if (!PlayerData) return 0.0f;
    const std::int32_t level = ShownLevel(PlayerData->PlayerLastLevel());
    // Has to come before the look-up, which serves the levels below the top.
    if (level >= TopLevel) return TopLevelPercent;
    // With 1500 followers and a threshold of 3000 the result is 50.
    const auto threshold = static_cast<float>(VLPlayerData::followersRequired[static_cast<std::size_t>(level - 1)]);
    // Followers already past the threshold, before the level check stores the new level, fill the bar only.
    return std::min(100.0f, static_cast<float>(PlayerData->follower()) / threshold * 100.0f);
}

void VLPlayerStatsManager::Refresh() {
    // Without player data the texts and the bar keep what they last showed.
    if (!PlayerData) return;
    const VLPlayerData& data = *PlayerData;
    Write(freeUploadsText, data.freePost());
    Write(taskUploadsText, data.taskPost());
    Write(travelUplaodsText, data.verifiedShopPost());
    Write(gameUploadsText, data.gamePost());
    Write(wardrobeOnePieceText, data.totalOnePieceCount());
    Write(wardrobeTopText, data.totalTopCount());
    Write(wardrobeBottomText, data.totalBottomCount());
    Write(wardrobeHairstyleText, data.totalHairstyleCount());
    Write(wardrobeShoesText, data.totalShoesCount());
    Write(wardrobeAccessoriesText, data.totalAccessoriesCount());
    Write(totalLikesText, data.TotalLikesReceived());
    Write(maximumLikesText, data.maximumLikes());
    Write(totalCommentsText, data.TotalCommentsReceived());
    Write(maximumCommentsText, data.maximumComments());
    Write(verifedCommentsText, data.totalVerifiedComments());
    const std::int32_t level = ShownLevel(data.PlayerLastLevel());
    if (levelText) levelText->SetText("Level " + std::to_string(level));
    if (followerRequirementsText) followerRequirementsText->SetText(FollowerRequirements(data.follower(), level));
    // Male alone hides the row; another gender value keeps it.
    if (OnePieceRow) OnePieceRow->SetActive(VLPlayerData::gender() != VLPlayerData::Gender::Male);
    // The fill takes a fraction, so the top level's 20 percent becomes 0.2.
    if (progressImage) progressImage->SetFillAmount(CalculateLevelProgressPercent() / 100.0f);
}

}  // namespace vellora
