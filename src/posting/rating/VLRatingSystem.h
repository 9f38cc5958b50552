#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "posting/rating/VLRatingRandomGenerator.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/VLWardrobeData.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

// Rates the outfit the player's avatar wears for the current story, on a scale up to 10, when the dress-up game
// uploads it: how well its items suit the story's situation and location, evened out against the recent
// ratings so that a run of high ones pulls the next one down. The rating is kept in the history.
class VLRatingSystem : public engine::Component {
public:
    engine::Ref<const VLGenderSpecificData> GenderSpecificData;
    engine::Ref<VLRatingRandomGenerator> RatingRandomGenerator;
    engine::Ref<VLAvatarDressupManager> AvatarDressupManager;
    engine::Ref<VLStoryManager> StoryManager;

    static constexpr float MaximumRating = 10.0f;

    // The rating of the worn outfit (stored in the history), at most MaximumRating, with no lower bound.
    float GetRatingValue();
    // 2, less 1 for each worn item that does not suit the story's situation or location, more 1 for each bonus.
    // A worn id the catalogue lacks, or a story index beyond an item's flags, counts neither way (logged).
    float GetDressupScore(const VLWardrobeData& catalogue);
    // The same score of the items `worn` for a story of `situation` at `location`.
    static float Score(const VLWardrobeData& catalogue, const std::vector<std::int32_t>& worn,
                       VLStoryData::Situation situation, VLStoryData::Location location);
};

}  // namespace vellora
