#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "progression/levels/LevelPackManager.h"
#include "shell/settings/RatingSystem.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"

namespace vellora {

// Keeps the stored level in step with the followers: a change (up or down) stores the new level and shows the
// level-up popup with the clothing the level unlocks; closing it offers the level's pack, refreshes the profile
// header and asks for a rating. An unchanged level only refreshes the header.
class VLLevelUpManager : public engine::Component {
public:
    static constexpr const char* PopupName = "LevelUpPopUp";
    static constexpr std::size_t PictureSlots = 6;

    engine::Ref<VLPlayerData> PlayerData;
    // The catalogues whose items unlock at a level.
    const VLGenderSpecificData* genderData = nullptr;
    engine::Ref<LevelPackManager> levelPackManager;
    engine::Ref<RatingSystem> ratingSystem;
    // Rolls the profile header up to the current numbers; the scene sets it, as the header's room builds on
    // this one.
    std::function<void()> refreshProfile;

    // Raised after every level change.
    static inline engine::Event<> OnLevelUp;

    void CheckLevel();
    void FollowersCountChanged(std::uint64_t count);
    void DisplayLevelUp();
    void CloseLevelUpPanel();

    // The tile pictures of the player's gender's items that unlock at `level`, in catalogue order, at most six.
    std::vector<std::string> UnlockedPictures(std::int32_t level) const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Listen();
    // The stored level; one outside the levels reads as the nearest.
    std::int32_t StoredLevel() const;
    void RefreshProfile() const;

    engine::Subscription followers_;
};

}  // namespace vellora
