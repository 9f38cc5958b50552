/*
 * Reads a gender's stories into three parallel lists. The descriptions are read first because
 * their number fixes the length demanded of the locations and situations.
 */
#include "wardrobe/stories/VLStoryData.h"

#include <set>

#include "core/data/DataFile.h"

namespace vellora {

VLStoryData VLStoryData::Load(const std::filesystem::path& file) { return DataFile::Load(file, Read); }

VLStoryData VLStoryData::Read(DataReader& root) {
    VLStoryData stories;
    // Lives only for this read, so a repeated text is found within one file, not between the two
    // genders' files.
    std::set<std::string> seen;
    stories.storyDescription = root.Array(
        "storyDescription",
        [&seen](DataReader& text) {
            std::string description = text.AsString();
            if (description.empty()) text.Fail("a story without a text");
            if (!seen.insert(description).second) text.Fail("the story \"" + description + "\" stands twice");
            return description;
        },
        1);
    // With 30 descriptions, a list of 29 or 31 locations is refused.
    const std::size_t count = stories.storyDescription.size();
    stories.storyLocation = root.Array(
        "storyLocation", [](DataReader& location) { return location.AsEnumByName(LocationNames); }, count, count);
    stories.situation = root.Array(
        "situation", [](DataReader& situation) { return situation.AsEnumByName(SituationNames); }, count, count);
    return stories;
}

}  // namespace vellora
