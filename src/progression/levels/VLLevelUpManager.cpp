/*
 * Turns changes of the follower count into level changes. Each count that arrives leads to a
 * comparison of the computed level with the one in the player's record. The record is written
 * before the popup is built, because the popup reads its level back from there. The popup's button
 * then drives the second half: pack offer, header refresh and rating request, in that order.
 */
#include "progression/levels/VLLevelUpManager.h"

#include <algorithm>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "platform/views/Views.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

namespace {

constexpr std::int32_t FirstLevel = 1;
constexpr std::int32_t HighestLevel = 15;
// An empty slot shows no picture inside its frame.
const std::string BlankPicture;

}  // namespace

// Subscribed again at every enable, so that a manager switched off and on goes on hearing the followers; the
// start covers the fields set after the component was added.
void VLLevelUpManager::OnEnable() { Listen(); }

void VLLevelUpManager::Start() { Listen(); }

void VLLevelUpManager::OnDisable() { followers_.Reset(); }

void VLLevelUpManager::Listen() {
    // Enable and start both come through here; an active subscription ends the second call, so one
    // change is not handled twice.
    if (!PlayerData || followers_.Active()) return;
    followers_ = PlayerData->FollowerAmount.Subscribe(
        engine::Guard(*this, [this](std::uint64_t count) { FollowersCountChanged(count); }));
}

void VLLevelUpManager::FollowersCountChanged(std::uint64_t) { CheckLevel(); }

std::int32_t VLLevelUpManager::StoredLevel() const {
    const std::int32_t stored = PlayerData->PlayerLastLevel();
    const std::int32_t level = std::clamp(stored, FirstLevel, HighestLevel);
    if (level != stored) {
        // Static, so the warning is logged once per run however often the level is read.
        static bool reported = false;
        if (!reported) engine::Log::Warning("The record's level " + std::to_string(stored) + " reads as " + std::to_string(level));
        reported = true;
    }
    return level;
}

void VLLevelUpManager::CheckLevel() {
    if (!PlayerData) return;
    const std::int32_t level = VLPlayerData::GetPlayerLevel();
    // The clamped value is compared: a record of 20 reads as 15, so at a computed level of 15
    // nothing changes and the record keeps its 20.
    if (StoredLevel() == level) {
        RefreshProfile();
        return;
    }
    PlayerData->PlayerLastLevel(level);
    DisplayLevelUp();
    // Raised even when the popup was not found, since DisplayLevelUp then merely logs and returns.
    OnLevelUp.Invoke();
}

void VLLevelUpManager::RefreshProfile() const {
    if (refreshProfile) refreshProfile();
}

std::vector<std::string> VLLevelUpManager::UnlockedPictures(std::int32_t level) const {
    std::vector<std::string> pictures;
    if (!genderData) return pictures;
    for (const WardrobeItem& item : genderData->Wardrobe(VLPlayerData::gender()).WardrobeList) {
        if (pictures.size() == PictureSlots) break;
        if (item.AvailableLevel == level) pictures.push_back(item.ImageSprite);
    }
    return pictures;
}

void VLLevelUpManager::DisplayLevelUp() {
    const std::int32_t level = StoredLevel();
    std::vector<std::string> pictures = UnlockedPictures(level);
    // Counted before the list is padded with blanks, so that the colouring below is skipped when
    // nothing unlocks.
    const std::size_t items = pictures.size();
    pictures.resize(PictureSlots, BlankPicture);

    engine::Ref<platform::Popup> made = platform::Views::Current().GetPopup(PopupName);
    platform::Popup* popup = made.Get();
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    popup->SetLabels({"Reached Level " + std::to_string(level) + "! You Unlocked"});
    popup->SetImages(pictures);
    // The items' pictures are wardrobe art in the items' colours rather than sprites of the table.
    if (genderData && items > 0) {
        const auto& list = genderData->Wardrobe(VLPlayerData::gender()).WardrobeList;
        for (engine::Image* image : popup->GetNode().GetComponentsInChildren<engine::Image>(true)) {
            if (image->Sprite().empty()) continue;
            // The level is matched as well as the picture, so an item of another level with the
            // same picture cannot lend its colours.
            const auto item = std::find_if(list.begin(), list.end(), [&](const WardrobeItem& candidate) {
                return candidate.AvailableLevel == level && candidate.ImageSprite == image->Sprite();
            });
            if (item == list.end()) continue;
            image->SetArtFile(WardrobeSpriteNames::File(item->ImageSprite));
            image->SetSlotColors(item->Colors);
        }
    }
    popup->SetButtonActions({engine::Guard(*this, [this, popup] {
        popup->Hide();
        CloseLevelUpPanel();
    })});
    popup->Show();
}

void VLLevelUpManager::CloseLevelUpPanel() {
    // The level is computed anew, as the followers may have changed while the popup was open.
    if (LevelPackManager* packs = levelPackManager.Get()) packs->SetLevelPack(VLPlayerData::GetPlayerLevel(), true);
    RefreshProfile();
    if (RatingSystem* rating = ratingSystem.Get()) rating->RequestRateGame();
}

}  // namespace vellora
