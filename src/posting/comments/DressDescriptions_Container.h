#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Object.h"

namespace vellora {

// The dress-up captions by story: for each gender, entries that hold the captions offered for one story
// description. The location and type of an entry describe it; the choice reads only the description.
class DressDescriptions_Container : public engine::Object {
public:
    static constexpr const char* DataFile = "comments/DressDescriptions_Container.json";

    enum class Location : std::int32_t {
        Streets = 0,
        House,
        Party,
        College,
        Gym,
        Beach,
        Mountain,
        Stage,
        Office,
        Marriage,
        Mall,
        Restaurant,
        AdventurePark,
        Theatre,
        Garden,
    };
    enum class Type : std::int32_t { Casual = 0, Formal = 1 };

    struct Descriptions_structure {
        std::string situations;  // the story description the captions belong to
        Location location = Location::Streets;
        Type type = Type::Casual;
        std::vector<std::string> descriptions;  // the captions
    };

    // Written in the data as femaledata.femaledata_descriptions and maledata.maledata_descriptions.
    std::vector<Descriptions_structure> femaledata_descriptions;
    std::vector<Descriptions_structure> maledata_descriptions;

    // Every caption of the first entry of the player's gender whose story description is `description`; null,
    // with the error logged, when there is none.
    const std::vector<std::string>* GetDressDescriptions(const std::string& description,
                                                         VLPlayerData::Gender gender) const;

    // Reads the table from `file` (DataFile::Load). Throws DataError naming the file and the entry at fault.
    static DressDescriptions_Container Load(const std::filesystem::path& file);
};

}  // namespace vellora
