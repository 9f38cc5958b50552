#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "progression/rewards/RewardType.h"

namespace vellora {

// The four level-pack offers (index = pack type) and the offer window. A variant's price is the price of its
// tuning alternative, so the store, the tuning service and the card always name the same amount.
struct LevelPackData {
    static constexpr const char* DataFile = "progression/LevelPackData.json";
    static constexpr std::size_t PackTypes = 4;

    struct LevelPackStruct {
        std::int32_t NormalCurrency = 0;
        std::int32_t PremiumCurrency = 0;
        // Only decorates the card with badges: a pack grants no verified upload.
        RewardType Type = RewardType::TravelV1;  // 16 to 19
        float Cost = 0.0f;
    };

    std::vector<LevelPackStruct> levelPackStructs;
    std::int32_t MinimumLevelPackLevel = 2;
    float levelPackDays = 2.0f;
    float levelPackHours = 0.0f;
    float levelPackMinutes = 0.0f;
    float levelPackSeconds = 0.0f;

    // The window in milliseconds, each part cut toward zero before it is multiplied.
    std::uint64_t WindowMs() const;

    // Throws, naming the file and the fault, when the file is no such record.
    static LevelPackData Load(const std::filesystem::path& file);
};

}  // namespace vellora
