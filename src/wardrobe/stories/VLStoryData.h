#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/DataReader.h"
#include "core/data/EnumName.h"
#include "engine/Object.h"

namespace vellora {

// The dress-up stories of one gender, in the order they are played: story i is entry i of the three lists, its
// text (shown in the story popup; the dress-up captions are keyed by it), its location (also the picture's
// background) and its situation.
class VLStoryData : public engine::Object {
public:
    enum class Location : std::int32_t {
        College = 0,
        Party = 1,
        Beach = 2,
        Street = 3,
        Stage = 4,
        Office = 5,
        House = 6,
        Marriage = 7,
        Gym = 8,
        Mountain = 9,
        DressingRoom = 10,  // the blank avatar's background; no story is set there
        Disco = 11,
        Mall = 12,
        Restaurant = 13,
        AdventurePark = 14,
        Garden = 15,
    };
    enum class Situation : std::int32_t { Formal = 0, Casual = 1 };

    static constexpr std::size_t LocationCount = 16;
    static constexpr std::size_t SituationCount = 2;

    // The value names, as data files write them and the story popup shows them.
    static constexpr EnumName<Location> LocationNames[LocationCount] = {
        {Location::College, "College"},         {Location::Party, "Party"},
        {Location::Beach, "Beach"},             {Location::Street, "Street"},
        {Location::Stage, "Stage"},             {Location::Office, "Office"},
        {Location::House, "House"},             {Location::Marriage, "Marriage"},
        {Location::Gym, "Gym"},                 {Location::Mountain, "Mountain"},
        {Location::DressingRoom, "DressingRoom"}, {Location::Disco, "Disco"},
        {Location::Mall, "Mall"},               {Location::Restaurant, "Restaurant"},
        {Location::AdventurePark, "AdventurePark"}, {Location::Garden, "Garden"},
    };
    static constexpr EnumName<Situation> SituationNames[SituationCount] = {{Situation::Formal, "Formal"},
                                                                            {Situation::Casual, "Casual"}};

    std::vector<std::string> storyDescription;
    std::vector<Location> storyLocation;
    std::vector<Situation> situation;

    // Reads one gender's stories from `file` (DataFile::Load): three lists of one length, at least one story,
    // no text twice. Throws DataError naming the file and the entry at fault.
    static VLStoryData Load(const std::filesystem::path& file);
    // The same from the object `root` stands on.
    static VLStoryData Read(DataReader& root);
};

}  // namespace vellora
