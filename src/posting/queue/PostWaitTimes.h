#pragma once
#include <filesystem>

#include "posting/queue/PostTypeWaitTimes.h"
#include "posting/queue/WaitTimeData.h"

namespace vellora {

// How long a queued post waits, as the data sets it: a fixed wait per kind, used while `useStaticWaitTime` is
// on (and for a level the table lacks), and the per-level table used otherwise.
struct PostWaitTimes {
    static constexpr const char* DataFile = "queue/PostWaitTimes.json";
    static constexpr int Levels = 15;

    bool useStaticWaitTime = true;
    PostTypeWaitTimes staticWaitTimes;
    WaitTimeData waitTimeData;

    // Reads `file` (DataFile::Load): the switch, the four fixed waits and the rows of levels 1 to 15 (one each
    // at most), every part of every wait 0 or more. Throws DataError naming the file and the entry at fault.
    static PostWaitTimes Load(const std::filesystem::path& file);
};

}  // namespace vellora
