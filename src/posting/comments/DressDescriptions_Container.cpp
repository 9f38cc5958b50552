/*
 * Reads the caption tables of both genders from a data file and finds the captions for a story
 * description. Load fills the two tables through ReadTable, which uses ReadEntry for the single
 * entries; GetDressDescriptions later searches one of them from the front. The location and type
 * are read and kept but play no part in that search.
 */
#include "posting/comments/DressDescriptions_Container.h"

#include "core/data/DataFile.h"
#include "engine/Log.h"

namespace vellora {

namespace {

using Container = DressDescriptions_Container;

// Ties each value to its spelling in the data file. A new Location needs a row here as well, or
// its name cannot be matched when an entry is read.
constexpr EnumName<Container::Location> LocationNames[] = {
    {Container::Location::Streets, "Streets"},
    {Container::Location::House, "House"},
    {Container::Location::Party, "Party"},
    {Container::Location::College, "College"},
    {Container::Location::Gym, "Gym"},
    {Container::Location::Beach, "Beach"},
    {Container::Location::Mountain, "Mountain"},
    {Container::Location::Stage, "Stage"},
    {Container::Location::Office, "Office"},
    {Container::Location::Marriage, "Marriage"},
    {Container::Location::Mall, "Mall"},
    {Container::Location::Restaurant, "Restaurant"},
    {Container::Location::AdventurePark, "AdventurePark"},
    {Container::Location::Theatre, "Theatre"},
    {Container::Location::Garden, "Garden"},
};

constexpr EnumName<Container::Type> TypeNames[] = {{Container::Type::Casual, "Casual"},
                                                   {Container::Type::Formal, "Formal"}};

Container::Descriptions_structure ReadEntry(DataReader& entry) {
    Container::Descriptions_structure result;
    result.situations = entry.String("situations");
    result.location = entry.EnumByName("location", LocationNames);
    result.type = entry.EnumByName("type", TypeNames);
    result.descriptions = entry.Array("descriptions", [](DataReader& caption) { return caption.AsString(); });
    return result;
}

// One gender's table: {"<key>": {"<key>_descriptions": [entries]}}.
std::vector<Container::Descriptions_structure> ReadTable(DataReader& root, const std::string& key) {
    // The inner member's name is derived from the outer one: "femaledata" leads to
    // "femaledata_descriptions".
    return root.Object(key, [&key](DataReader& table) { return table.Array(key + "_descriptions", ReadEntry); });
}

}  // namespace

const std::vector<std::string>* DressDescriptions_Container::GetDressDescriptions(const std::string& description,
                                                                                  VLPlayerData::Gender gender) const {
    // A gender other than these two selects no table, skips the search and ends in the logged
    // error with a null result.
    const std::vector<Descriptions_structure>* table = gender == VLPlayerData::Gender::Female ? &femaledata_descriptions
                                                       : gender == VLPlayerData::Gender::Male ? &maledata_descriptions
                                                                                              : nullptr;
    if (table) {
        for (const auto& entry : *table) {
            // The comparison is exact, including case. The pointer refers to the container's own
            // list, so it must not be used after the container is gone or its tables have changed.
            if (entry.situations == description) return &entry.descriptions;
        }
    }
    engine::Log::Error("Description couldn't be found! : " + description);
    return nullptr;
}

DressDescriptions_Container DressDescriptions_Container::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        // Filled as a local and returned only when both tables are read, so an exception on the
        // way leaves no half-filled container behind.
        DressDescriptions_Container container;
        container.femaledata_descriptions = ReadTable(root, "femaledata");
        container.maledata_descriptions = ReadTable(root, "maledata");
        return container;
    });
}

}  // namespace vellora
