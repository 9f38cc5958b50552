#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/VLWardrobeData.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

// The dress-up game's outfit check before a picture is taken: hair, a top, a bottom and shoes must be worn,
// except at the beach, where anything goes. A full dress is both top and bottom; a male inner shirt counts as a
// top. An incomplete outfit opens "WarningMessagePopUp" naming what is missing.
class LMVerifyClothing : public engine::Component {
public:
    using Gender = VLPlayerData::Gender;

    static constexpr const char* WarningTemplate = "WarningMessagePopUp";

    // The current story (its location) and the catalogues the worn ids belong to.
    engine::Ref<VLStoryManager> StoryManager;
    engine::Ref<const VLGenderSpecificData> GenderSpecificData;

    engine::Event<> noClothesMissing;
    engine::Event<> clothesMissing;

    // True when the outfit `dressDetails` (ids of the player's-gender catalogue) may be photographed for the
    // current story; otherwise shows the warning and returns false.
    bool CheckValidClothing(const std::vector<std::int32_t>& dressDetails);

    // What an outfit lacks, as the warning says it ("Top, bottom, shoes missing!"), or "" when it lacks nothing.
    // Ids the catalogue does not hold count as nothing worn.
    static std::string MissingParts(const VLWardrobeData& catalogue, const std::vector<std::int32_t>& dressDetails,
                                    Gender gender);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
