/*
 * Rebuilds a set of stories from the female caption records and turns stories into JSON. The
 * transfer first checks every record and only then changes the destination, so a rejected table
 * leaves the stories untouched. Stories are three parallel lists in which index i stands for
 * record i. Locations go through an explicit mapping, and enum values are written by the names in
 * their tables.
 */
#include "UpdateStoryData.h"

#include <set>

#include "core/data/DataError.h"

namespace {

// Taking the table by reference to an array lets the compiler deduce its length. A value the table
// lacks gives an empty string.
template <class E, std::size_t N>
std::string NameOf(E value, const vellora::EnumName<E> (&names)[N]) {
    for (const auto& entry : names) {
        if (entry.value == value) return std::string(entry.name);
    }
    return {};
}

}  // namespace

// There is no default branch, so a compiler can warn when a new caption location is left unmapped.
// The return after the switch covers values outside the enumerators.
std::optional<UpdateStoryData::StoryLocation> UpdateStoryData::LocationOf(CaptionLocation location) {
    switch (location) {
        case CaptionLocation::College: return StoryLocation::College;
        case CaptionLocation::Party: return StoryLocation::Party;
        case CaptionLocation::Beach: return StoryLocation::Beach;
        case CaptionLocation::Streets: return StoryLocation::Street;
        case CaptionLocation::Stage: return StoryLocation::Stage;
        case CaptionLocation::Office: return StoryLocation::Office;
        case CaptionLocation::House: return StoryLocation::House;
        case CaptionLocation::Marriage: return StoryLocation::Marriage;
        case CaptionLocation::Gym: return StoryLocation::Gym;
        case CaptionLocation::Mountain: return StoryLocation::Mountain;
        case CaptionLocation::Mall: return StoryLocation::Mall;
        case CaptionLocation::Restaurant: return StoryLocation::Restaurant;
        case CaptionLocation::AdventurePark: return StoryLocation::AdventurePark;
        case CaptionLocation::Garden: return StoryLocation::Garden;
        case CaptionLocation::Theatre: return std::nullopt;
    }
    return std::nullopt;
}

void UpdateStoryData::transferData(vellora::VLStoryData& destination,
                                   const vellora::DressDescriptions_Container& source, const std::string& sourceFile) {
    using Type = vellora::DressDescriptions_Container::Type;
    using Situation = vellora::VLStoryData::Situation;
    const auto& records = source.femaledata_descriptions;
    // Always throws. For record 3 without a text the message reads: the source file, then ":
    // femaledata.femaledata_descriptions[3].situations: a story without a text".
    const auto fail = [&sourceFile](const std::string& where, const std::string& fault) {
        throw vellora::DataError(sourceFile + ": femaledata.femaledata_descriptions" + where + ": " + fault);
    };
    if (records.empty()) fail("", "no female caption record to make a story of");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& text = records[i].situations;
        const std::string where = '[' + std::to_string(i) + "].situations";
        if (text.empty()) fail(where, "a story without a text");
        // The insert reports whether the text was new, so the second of two equal texts is the one
        // named.
        if (!seen.insert(text).second) fail(where, "the story \"" + text + "\" stands twice");
    }

    // Resizing instead of clearing keeps the locations already there, which the loop below relies
    // on when a record has no story location. They are kept by position, not by text: record i
    // inherits whatever stood at i.
    destination.storyLocation.resize(records.size());
    destination.situation.resize(records.size());
    destination.storyDescription.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        destination.storyDescription.push_back(records[i].situations);
        if (const auto location = LocationOf(records[i].location)) destination.storyLocation[i] = *location;
        // Any type other than Casual counts as Formal.
        destination.situation[i] = records[i].type == Type::Casual ? Situation::Casual : Situation::Formal;
    }
}

CatalogueFile::Json UpdateStoryData::ToJson(const vellora::VLStoryData& stories) {
    CatalogueFile::Json json;
    json["storyDescription"] = stories.storyDescription;
    // Set to an array explicitly, so that a set without stories is still written as an empty list.
    json["storyLocation"] = CatalogueFile::Json::array();
    for (const auto location : stories.storyLocation) {
        json["storyLocation"].push_back(NameOf(location, vellora::VLStoryData::LocationNames));
    }
    json["situation"] = CatalogueFile::Json::array();
    for (const auto situation : stories.situation) {
        json["situation"].push_back(NameOf(situation, vellora::VLStoryData::SituationNames));
    }
    return json;
}
