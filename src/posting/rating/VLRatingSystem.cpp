/*
 * Turns the worn outfit and the current story into one rating. GetRatingValue adds the generator's
 * random value to the score from GetDressupScore, caps the sum and stores it, so each rating
 * influences the ones after it. Score works from its arguments alone and needs none of the linked
 * components, whereas the other two methods throw logic_error when a link they use is not set.
 */
#include "posting/rating/VLRatingSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace vellora {

namespace {

// +1 for a set flag, -1 for a cleared one, 0 (logged) for a flag the item lacks.
int Flag(const std::vector<bool>& flags, std::size_t index, int whenSet, int whenClear, std::int32_t id,
         const char* what) {
    if (index >= flags.size()) {
        engine::Log::Warning("Wardrobe item " + std::to_string(id) + " has no " + what + " flag " +
                             std::to_string(index));
        return 0;
    }
    // The caller decides what each answer is worth: the suitability flags pass 0 and -1, the bonus
    // flags 1 and 0.
    return flags[index] ? whenSet : whenClear;
}

}  // namespace

float VLRatingSystem::GetDressupScore(const VLWardrobeData& catalogue) {
    if (!AvatarDressupManager || !StoryManager) throw std::logic_error("VLRatingSystem has no avatar or story");
    const VLStoryData::Situation situation = StoryManager->GetSituation();
    const VLStoryData::Location location = StoryManager->GetLocation();
    return Score(catalogue, AvatarDressupManager->GetItemIDs(), situation, location);
}

float VLRatingSystem::Score(const VLWardrobeData& catalogue, const std::vector<std::int32_t>& worn,
                            VLStoryData::Situation storySituation, VLStoryData::Location storyLocation) {
    const auto situation = static_cast<std::size_t>(storySituation);
    const auto location = static_cast<std::size_t>(storyLocation);
    int score = 2;
    for (std::int32_t id : worn) {
        if (!catalogue.Contains(id)) {
            engine::Log::Warning("The worn item " + std::to_string(id) + " is not in the catalogue; it is not rated");
            continue;
        }
        const WardrobeItem& item = catalogue.Item(id);
        // Each item moves the score by -2 to 2, and an id listed twice counts twice. A single item
        // that suits the situation and has its bonus, but neither suits the location nor has that
        // bonus, adds 0 + 1 - 1 + 0, leaving the score at 2.
        score += Flag(item.Situation, situation, 0, -1, id, "situation");
        score += Flag(item.SituationBonus, situation, 1, 0, id, "situation bonus");
        score += Flag(item.Location, location, 0, -1, id, "location");
        score += Flag(item.LocationBonus, location, 1, 0, id, "location bonus");
    }
    return static_cast<float>(score);
}

float VLRatingSystem::GetRatingValue() {
    if (!GenderSpecificData || !RatingRandomGenerator) throw std::logic_error("VLRatingSystem has no data");
    // Scored first because a missing avatar or story throws here, before a history slot has been
    // claimed.
    const float fit = GetDressupScore(GenderSpecificData->Wardrobe(VLPlayerData::gender()));
    // The average is taken before the new rating joins the history.
    const float evened = RatingRandomGenerator->GetRandomValue();
    const int slot = RatingRandomGenerator->IncrementID();
    // The capped value is also the one stored: a fit of 6 and a draw of 5 are kept as 10, not 11,
    // so no rating above the scale enters the average from here.
    const float rating = std::min(fit + evened, MaximumRating);
    VLRatingRandomGenerator::StoreRating(slot, rating);
    return rating;
}

}  // namespace vellora
