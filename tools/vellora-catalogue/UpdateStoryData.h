#pragma once
#include <optional>
#include <string>

#include "CatalogueFile.h"
#include "posting/comments/DressDescriptions_Container.h"
#include "wardrobe/stories/VLStoryData.h"

// Fills a gender's stories from the dress-up caption table: one story per female caption record, its text the
// record's story description, its location and situation the record's, mapped by name.
class UpdateStoryData {
public:
    using CaptionLocation = vellora::DressDescriptions_Container::Location;
    using StoryLocation = vellora::VLStoryData::Location;

    // The story location of a caption location: the same name, "Streets" being "Street"; none for "Theatre",
    // which no story location stands for.
    static std::optional<StoryLocation> LocationOf(CaptionLocation location);

    // Rewrites `destination` from `source`'s female records. The description list is replaced, not appended
    // to, so the three lists keep one length; a "Theatre" record leaves its story's location as it stood (the
    // first location for a story that is new). Throws DataError naming `sourceFile` and the record when the
    // table holds no female record, or a story text that is empty or stands twice.
    static void transferData(vellora::VLStoryData& destination, const vellora::DressDescriptions_Container& source,
                             const std::string& sourceFile);

    // The stories as their data file writes them: the three lists, values by name.
    static CatalogueFile::Json ToJson(const vellora::VLStoryData& stories);
};
