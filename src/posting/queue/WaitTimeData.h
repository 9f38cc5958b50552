#pragma once
#include <map>
#include <optional>

#include "posting/queue/PostTypeWaitTimes.h"
#include "posting/queue/WaitTimeStruct.h"
#include "posting/records/UserPostType.h"

namespace vellora {

// The waits of posts by player level, which the queue uses in place of its fixed waits when those are off.
class WaitTimeData {
public:
    struct LevelWaitTime : PostTypeWaitTimes {
        int level = 1;
    };

    std::map<int, LevelWaitTime> LevelWaitTimes;

    // The wait of `kind` in the row of `level`; none when the level has no row or the kind is not one of four.
    std::optional<WaitTimeStruct> GetWaitTime(int level, UserPostType kind) const;
};

}  // namespace vellora
