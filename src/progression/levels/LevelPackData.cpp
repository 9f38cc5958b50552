/*
 * Reads the pack offers and the offer window from a data file, checking the numbers as it goes.
 * Prices do not come from the file: they are copied by index from the tuning alternatives, so both
 * lists have to keep the same order.
 */
#include "progression/levels/LevelPackData.h"

#include "core/data/DataFile.h"
#include "progression/levels/LevelUpGameTune.h"

namespace vellora {

namespace {

constexpr std::uint64_t MsPerDay = 86'400'000;
constexpr std::uint64_t MsPerHour = 3'600'000;
constexpr std::uint64_t MsPerMinute = 60'000;
constexpr std::uint64_t MsPerSecond = 1'000;
// A window part past a year's worth of its unit is a typing fault, not a window.
constexpr float LongestPart = 366.0f * 24.0f * 60.0f * 60.0f;

std::uint64_t Whole(float part) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(part)); }

}  // namespace

// A part's fraction is lost, not carried into the next unit: 1.5 days count as 86,400,000 ms, the
// same as 1 day. The largest hours part, 31,622,400, makes about 1.1e14 ms, which fits 64 bits
// with ease.
std::uint64_t LevelPackData::WindowMs() const {
    return Whole(levelPackDays) * MsPerDay + Whole(levelPackHours) * MsPerHour + Whole(levelPackMinutes) * MsPerMinute +
           Whole(levelPackSeconds) * MsPerSecond;
}

LevelPackData LevelPackData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        LevelPackData data;
        const auto& alternatives = LevelUpGameTune::Alternatives();
        data.levelPackStructs = root.Array(
            "levelPackStructs",
            [](DataReader& pack) {
                LevelPackStruct variant;
                variant.NormalCurrency = pack.Int("NormalCurrency", 0);
                variant.PremiumCurrency = pack.Int("PremiumCurrency", 0);
                variant.Type = static_cast<RewardType>(pack.Int("RewardType", static_cast<int>(RewardType::TravelV1),
                                                                static_cast<int>(RewardType::TravelV4)));
                return variant;
            },
            PackTypes, PackTypes);
        for (std::size_t i = 0; i < PackTypes; ++i) data.levelPackStructs[i].Cost = alternatives[i].price;
        data.MinimumLevelPackLevel = root.Int("MinimumLevelPackLevel", 1, 15);
        data.levelPackDays = root.Float("levelPackDays", 0.0f, 366.0f);
        data.levelPackHours = root.Float("levelPackHours", 0.0f, LongestPart);
        data.levelPackMinutes = root.Float("levelPackMinutes", 0.0f, LongestPart);
        data.levelPackSeconds = root.Float("levelPackSeconds", 0.0f, LongestPart);
        // The bounds on single parts cannot catch this: 0.5 seconds with the other parts at 0 is
        // in range, yet it is cut to 0 ms.
        if (data.WindowMs() == 0) root.Fail("the offer window is empty");
        return data;
    });
}

}  // namespace vellora
