#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

// The shop's three price tables: the money price of a verified upload by tier, the coin packs sold for money
// and the money packs sold by the platform store.
class VLShopData : public engine::Object {
public:
    static constexpr const char* DataFile = "shop/VLShopData.json";

    // The money price of a verified upload of one tier: the starting price at level 1, growing by `Differnece`
    // with each level above.
    struct VerifiedUploadPack {
        std::int32_t InitialPremiumCost = 0;
        std::int32_t Differnece = 0;
    };
    // Coins received for money paid.
    struct CreditPack {
        std::int32_t CreditAmount = 0;
        std::int32_t PremiumRequired = 0;
    };
    // Money received for a list price in dollars.
    struct PremiumPack {
        std::int32_t PremiumAmount = 0;
        float MoneyRequired = 0.0f;
    };

    // Element k describes verified tier k + 1.
    std::vector<VerifiedUploadPack> VerifiedUploadPacks;
    std::vector<CreditPack> CreditPacks;
    // Element k is the store's "Premium Pack k+1".
    std::vector<PremiumPack> PremiumPacks;

    // The price of a verified upload with `verifiedComments` verified comments (1 to the number of tiers) at
    // `playerLevel`. std::out_of_range for a tier outside the list.
    std::int32_t GetVerifiedPremiumAmount(std::int32_t verifiedComments, std::int32_t playerLevel) const;
    // The money price of a post of reward type `verifiedComments`: tier 0 of every kind costs 60, tiers 1 to 4
    // the verified upload price at the player's current level. std::out_of_range for no type or one that is no
    // post's (NoReward, a damaged number).
    std::int32_t GetPremiumAmount(std::optional<RewardType> verifiedComments) const;

    // Reads the tables from `file`: four verified tiers, at least one coin pack and six money packs (the
    // store's six), every amount and price above 0 and every growth 0 or more. Throws DataError
    // naming the file and the entry at fault.
    static VLShopData Load(const std::filesystem::path& file);
};

}  // namespace vellora
