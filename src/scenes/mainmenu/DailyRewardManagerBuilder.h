#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class DailyRewardManager;

// The daily reward board: its section in the shop's scrolled column (the groups of tiles, the countdown and
// "WatchAdButton"), the board itself on the services node (built after the shop), and the banner on the upload
// hub that leads to the board while a reward waits.
class DailyRewardManagerBuilder {
public:
    static constexpr const char* SectionName = "DailyReward";
    static constexpr const char* NodeName = "DailyReward";
    static constexpr const char* BannerName = "DailyRewardBanner";

    // The board's section, added at the end of the shop's `sections`.
    static void BuildSection(engine::Node& sections);
    static DailyRewardManager& Build(engine::Node& services);
};

}  // namespace vellora
