#pragma once
#include <filesystem>

#include "engine/Component.h"
#include "posting/payout/RewardDisplay.h"

namespace vellora {

// Draws the multiplier of a boost the player takes on the reward screen and hands it to the screen.
class VLBoostManager : public engine::Component {
public:
    static constexpr const char* DataFile = "posting/VLBoostManager.json";

    // The multiplier's range, both ends included.
    float minimumMultipler = 0.0f;
    float maximumMultipler = 0.0f;
    engine::Ref<RewardDisplay> DisplayImage;

    // A multiplier from the range (the shared random source), given to the reward screen's BoostImage.
    void BoostReward();

    // Reads the range from `file` ({"minimumMultipler": a, "maximumMultipler": b}, 0 ≤ a ≤ b). Throws DataError.
    void Load(const std::filesystem::path& file);
};

}  // namespace vellora
