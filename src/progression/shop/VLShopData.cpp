/*
 * Reads the shop's price tables from a data file and works out what a post upload costs. Load
 * fixes the table sizes and lower bounds, so the lookups can index by tier without testing the
 * entries themselves. GetPremiumAmount reduces a reward type to its tier and hands tiers above 0
 * to GetVerifiedPremiumAmount together with the player's level.
 */
#include "progression/shop/VLShopData.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "core/data/DataFile.h"
#include "core/save/VLPlayerData.h"

namespace vellora {

namespace {

constexpr std::int32_t UnverifiedPostPrice = 60;
constexpr std::size_t VerifiedTiers = 4;
// The store sells "Premium Pack 1" to "Premium Pack 6", one a button of the money store popup.
constexpr std::size_t PremiumPackCount = 6;
constexpr int Largest = std::numeric_limits<int>::max();

}  // namespace

std::int32_t VLShopData::GetVerifiedPremiumAmount(std::int32_t verifiedComments, std::int32_t playerLevel) const {
    if (verifiedComments < 1 || static_cast<std::size_t>(verifiedComments) > VerifiedUploadPacks.size()) {
        throw std::out_of_range("no verified upload price for " + std::to_string(verifiedComments) +
                                " verified comments");
    }
    const VerifiedUploadPack& pack = VerifiedUploadPacks[static_cast<std::size_t>(verifiedComments - 1)];
    // Level 1 pays the starting price alone. With a start of 100 and a growth of 20, level 3 pays
    // 100 + 2 * 20 = 140.
    return pack.InitialPremiumCost + (playerLevel - 1) * pack.Differnece;
}

std::int32_t VLShopData::GetPremiumAmount(std::optional<RewardType> verifiedComments) const {
    // A missing type becomes -1, so it fails the same range test as a damaged number.
    const std::int32_t type = verifiedComments ? static_cast<std::int32_t>(*verifiedComments) : -1;
    if (type < 0 || type > static_cast<std::int32_t>(RewardType::TravelV4)) {
        throw std::out_of_range("verifiedComments: " + (verifiedComments ? std::to_string(type) : "none") +
                                " is no post's reward type");
    }
    // Each kind of post takes five consecutive reward types, tier 0 to tier 4, so type 7 is tier 2
    // of the second kind. Reordering the enum would change prices here.
    const std::int32_t tier = type % 5;
    if (tier == 0) return UnverifiedPostPrice;
    return GetVerifiedPremiumAmount(tier, VLPlayerData::GetPlayerLevel());
}

VLShopData VLShopData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        VLShopData data;
        data.VerifiedUploadPacks = root.Array(
            "VerifiedUploadPacks",
            [](DataReader& pack) {
                return VerifiedUploadPack{pack.Int("InitialPremiumCost", 1), pack.Int("Differnece", 0)};
            },
            VerifiedTiers, VerifiedTiers);
        data.CreditPacks = root.Array(
            "CreditPacks",
            [](DataReader& pack) { return CreditPack{pack.Int("CreditAmount", 1), pack.Int("PremiumRequired", 1)}; },
            1);
        data.PremiumPacks = root.Array(
            "PremiumPacks",
            [](DataReader& pack) {
                // The floor of one cent keeps a price of zero out of the table.
                return PremiumPack{pack.Int("PremiumAmount", 1, Largest), pack.Float("MoneyRequired", 0.01f)};
            },
            PremiumPackCount, PremiumPackCount);
        return data;
    });
}

}  // namespace vellora
