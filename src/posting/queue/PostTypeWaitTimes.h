#pragma once
#include <optional>

#include "posting/queue/WaitTimeStruct.h"
#include "posting/records/UserPostType.h"

namespace vellora {

// One wait for each kind of post: the queue's fixed waits, and each level's row of the wait table.
struct PostTypeWaitTimes {
    WaitTimeStruct dressupWaitTime;
    WaitTimeStruct memeWaitTime;
    WaitTimeStruct foodWaitTime;
    WaitTimeStruct travelWaitTime;

    // The wait of `kind`; none for a kind outside the four.
    std::optional<WaitTimeStruct> ForKind(UserPostType kind) const;

    bool operator==(const PostTypeWaitTimes&) const = default;
};

}  // namespace vellora
