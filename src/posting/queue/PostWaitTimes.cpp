/*
 * Reads the queue's waits from a data file into one PostWaitTimes: first the switch, then the
 * fixed waits, then one map entry per table row. ReadKinds serves both the fixed waits and the
 * rows, because a row is itself a PostTypeWaitTimes with a level added.
 */
#include "posting/queue/PostWaitTimes.h"

#include <string>

#include "core/data/DataFile.h"

namespace vellora {

namespace {

WaitTimeStruct ReadWait(DataReader& wait) {
    WaitTimeStruct result;
    result.days = wait.Int("days", 0);
    result.hours = wait.Int("hours", 0);
    result.minutes = wait.Int("minutes", 0);
    result.seconds = wait.Int("seconds", 0);
    return result;
}

void ReadKinds(DataReader& reader, PostTypeWaitTimes& waits) {
    waits.dressupWaitTime = reader.Object("dressupWaitTime", ReadWait);
    waits.memeWaitTime = reader.Object("memeWaitTime", ReadWait);
    waits.foodWaitTime = reader.Object("foodWaitTime", ReadWait);
    waits.travelWaitTime = reader.Object("travelWaitTime", ReadWait);
}

}  // namespace

PostWaitTimes PostWaitTimes::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        PostWaitTimes result;
        result.useStaticWaitTime = root.Bool("useStaticWaitTime");
        root.Object("staticWaitTimes", [&result](DataReader& waits) { ReadKinds(waits, result.staticWaitTimes); });
        auto& rows = result.waitTimeData.LevelWaitTimes;
        root.Array("LevelWaitTimes", [&rows](DataReader& entry) {
            WaitTimeData::LevelWaitTime row;
            row.level = entry.Int("level", 1, Levels);
            // The row passes as its PostTypeWaitTimes base, so its waits sit directly beside
            // "level" in the entry, not in an object of their own.
            ReadKinds(entry, row);
            // emplace keeps the row already there and reports false, so a second row for level 3
            // is reported as an error instead of being silently dropped.
            if (!rows.emplace(row.level, row).second) {
                entry.Fail("level", "level " + std::to_string(row.level) + " has a row already");
            }
            return row.level;
        });
        return result;
    });
}

}  // namespace vellora
