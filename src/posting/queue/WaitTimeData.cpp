/*
 * Finds a wait by exact level, then by kind; a missing level does not borrow a neighbouring row.
 */
#include "posting/queue/WaitTimeData.h"

namespace vellora {

std::optional<WaitTimeStruct> WaitTimeData::GetWaitTime(int level, UserPostType kind) const {
    const auto row = LevelWaitTimes.find(level);
    if (row == LevelWaitTimes.end()) return std::nullopt;
    return row->second.ForKind(kind);
}

}  // namespace vellora
