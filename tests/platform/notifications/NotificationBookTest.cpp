/*
 * Checks how NotificationBook treats stored times at and beyond the limits of the calendar.
 * PutBook writes a book file by hand, then a NotificationBook is opened on it, and its entries,
 * the log and the files on disk are examined. Times out of range make the whole file count as
 * damaged: it is set aside unchanged and the book starts empty. The first and the last valid tick
 * must load and be written back as readable dates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/DateTime.h"
#include "platform/notifications/NotificationBook.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The extremes of the integer type are where careless date arithmetic would overflow. LastDate is
// the real limit, far below Largest.
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t LastDate = engine::DateTime::MaxTicks;

// Read in binary mode, so the comparison is made byte for byte.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NotificationBookTest : public testsupport::EngineTest {
protected:
    // A book file with one pending entry of these times, as a person or another program may have left it.
    std::string PutBook(std::int64_t scheduledTicks, std::int64_t fireTicks) const {
        // Only the raw ticks are written, without the readable dates that the book adds when it
        // saves.
        nlohmann::ordered_json entry = {{"id", "n-1"},
                                        {"scheduledUtcTicks", scheduledTicks},
                                        {"fireUtcTicks", fireTicks},
                                        {"content", {{"title", "Soon"}}}};
        nlohmann::ordered_json book = {{"nextId", 2},
                                       {"pending", nlohmann::ordered_json::array({entry})},
                                       {"delivered", nlohmann::ordered_json::array()}};
        // An output stream does not create missing folders, so without this line no file would be
        // written.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << book.dump();
        // Gives the same text that went into the file, so a test can compare it with the copy that
        // was set aside.
        return book.dump();
    }

    testsupport::TempDir dir;
    // Built from the folder above it, which must therefore stay declared first.
    const fs::path file = dir / "notifications" / "book.json";
};

// Times no clock can show would overflow the conversion to a date: the file is damaged.
TEST_F(NotificationBookTest, StoredTicksOutsideTheDatesAClockCanShowAreRefusedAsDamaged) {
    // A valid time for the field that is not being tested, so each case has exactly one bad value.
    const std::int64_t now = clock->UtcTicks();
    const struct {
        const char* name;
        std::int64_t scheduled;
        std::int64_t fire;
    } cases[] = {
        {"the largest fire time", now, Largest},
        {"the smallest fire time", now, Smallest},
        {"a fire time just past the last date", now, LastDate + 1},
        {"the largest schedule time", Largest, now},
        {"a schedule time just before the first date", -1, now},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = PutBook(c.scheduled, c.fire);
        // A new capture for each case, so the count of one error belongs to this case alone.
        testsupport::LogCapture log;
        NotificationBook book(file);
        EXPECT_TRUE(book.Pending().empty());
        EXPECT_TRUE(book.Delivered().empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("outside the dates"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(Contents(file.string() + ".damaged-1"), damaged);
        // Frees the name, so that the next round can expect the suffix 1 again.
        fs::remove(file.string() + ".damaged-1");
    }
}

TEST_F(NotificationBookTest, TheFirstAndTheLastDateAreKeptAndShownAsDates) {
    // Tick 0 and the last tick are both valid; together with -1 and LastDate + 1 above they fix
    // the limits exactly.
    PutBook(0, LastDate);
    testsupport::LogCapture log;
    NotificationBook book(file);
    ASSERT_EQ(book.Pending().size(), 1u);
    EXPECT_EQ(book.Pending()[0].fireUtcTicks, LastDate);
    // Adding an entry makes the book save itself, which also rewrites the entry that was loaded.
    book.Add({"n-2", clock->UtcTicks(), LastDate, {{"title", "Later"}}});
    EXPECT_TRUE(log.Errors().empty());

    auto stored = nlohmann::json::parse(Contents(file));
    // The file from PutBook had no such field, so the text can only come from the save. Dates are
    // shown in whole seconds.
    EXPECT_EQ(stored["pending"][0]["scheduledAt"], "0001-01-01T00:00:00Z");
    EXPECT_EQ(stored["pending"][0]["firesAt"], "9999-12-31T23:59:59Z");
}

}  // namespace
}  // namespace platform
