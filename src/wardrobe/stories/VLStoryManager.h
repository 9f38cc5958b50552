#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save/VLPlayerData.h"
#include "engine/Object.h"
#include "wardrobe/contracts/CurrentStory.h"
#include "wardrobe/stories/VLStoryData.h"

namespace vellora {

// Which dress-up story is current for the player's gender. The player's place in the sequence is the saved
// record's story progress (one value for both genders): an upload moves it on by one, and once it has passed the
// last story it goes back to the gender's restart index, so the later stories repeat for ever.
class VLStoryManager : public CurrentStory {
public:
    using Gender = VLPlayerData::Gender;

    // The gender data's stories and restart indices (VLGenderSpecificData::StoryData and
    // StoryRepeatingInitialIndex), by gender.
    std::array<engine::Ref<const VLStoryData>, 2> StoryData;
    std::array<std::int32_t, 2> StoryRepeatingInitialIndex{};
    engine::Ref<VLPlayerData> PlayerData;

    // The current story of the player's gender. Each first puts a progress that stands outside the gender's
    // stories (past the last one, or below 0 in a damaged record) back to the restart index, and stores it.
    // Throws std::out_of_range for a gender of neither kind, std::logic_error when the stories or the player
    // data are not wired.
    std::string GetDescription() override;
    VLStoryData::Location GetLocation();
    VLStoryData::Situation GetSituation();
    // Moves on to the next story; the next read wraps it when it has passed the last.
    void StoryCompleted();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    const VLStoryData& Stories() const;
    VLPlayerData& Player() const;
    std::size_t CurrentIndex();
};

}  // namespace vellora
