#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class VLPlayerData;

// The statistics panel: the saved counters, the level and the progress towards the next level. It reads them
// again each time the panel is shown and does not follow changes while it is.
class VLPlayerStatsManager : public engine::Component {
public:
    static constexpr std::int32_t TopLevel = 15;
    // The bar at the top level stands at this, as there is no next level to fill it towards.
    static constexpr float TopLevelPercent = 20.0f;
    static constexpr const char* NoNextLevelText = "Infinite";

    engine::Ref<VLPlayerData> PlayerData;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> followerRequirementsText;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> freeUploadsText;
    engine::Ref<engine::Text> taskUploadsText;
    engine::Ref<engine::Text> travelUplaodsText;
    engine::Ref<engine::Text> gameUploadsText;
    engine::Ref<engine::Text> wardrobeOnePieceText;
    engine::Ref<engine::Text> wardrobeTopText;
    engine::Ref<engine::Text> wardrobeBottomText;
    engine::Ref<engine::Text> wardrobeHairstyleText;
    engine::Ref<engine::Text> wardrobeShoesText;
    engine::Ref<engine::Text> wardrobeAccessoriesText;
    // Only female avatars wear one-pieces.
    engine::Ref<engine::Node> OnePieceRow;
    engine::Ref<engine::Text> totalLikesText;
    engine::Ref<engine::Text> maximumLikesText;
    engine::Ref<engine::Text> totalCommentsText;
    engine::Ref<engine::Text> maximumCommentsText;
    engine::Ref<engine::Text> verifedCommentsText;

    void Refresh();
    // The followers as a percentage of the next level's threshold, in 0–100; TopLevelPercent at the top level.
    float CalculateLevelProgressPercent() const;

    // The stored level; one outside the levels reads as the nearest.
    static std::int32_t ShownLevel(std::int32_t stored);
    // "1.5K/3K": the followers and the next level's threshold, or "Infinite" at the top level.
    static std::string FollowerRequirements(std::uint64_t followers, std::int32_t level);

protected:
    void OnEnable() override;
};

}  // namespace vellora
