/*
 * Checks that settings written through SqliteSettingsStore come back after the store is closed and
 * reopened, and that opening copes with a database that is damaged, locked, cut off mid-write or
 * impossible to create. The tests work in a TempDir, open a device folder inside it, and treat the
 * settings.db there as the file to copy, corrupt or lock. Inner scopes and discarded temporaries
 * end one run of the store before the next Open on the same folder. LogCapture then tells a quiet
 * open from one that had to report an error.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::LogCapture;
using testsupport::TempDir;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites bytes in place from offset at and keeps the rest of the file, because opening with in
// and out together does not truncate. A caller that wants nothing but the new bytes has to empty
// or remove the file first.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Opening with in and out fails when the file does not exist; out alone creates it. The parent
    // folder must already exist.
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ASSERT_EQ leaves this helper alone, so after a failed statement the calling test is marked
// failed but carries on.
void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

TEST(SqliteSettingsStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    // A quiet NaN with extra payload bits, so the test notices if the store replaces it with some
    // other NaN.
    const float nan = std::bit_cast<float>(std::uint32_t{0x7FC00123});
    const std::string large(100'000, 'x');
    {
        auto store = SqliteSettingsStore::Open(dir / "device");
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        store->SetInt("currentCycleIndex ", 3);
        store->SetFloat("negativeZero", -0.0f);
        store->SetFloat("nan", nan);
        store->SetFloat("infinity", std::numeric_limits<float>::infinity());
        store->SetFloat("smallest", std::numeric_limits<float>::denorm_min());
        store->SetString("empty", "");
        // The explicit lengths keep the bytes after the NUL; building the strings from a bare
        // literal would stop at "nul" and "a".
        store->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        store->SetString("utf8 ключ", "Größe 😀");
        store->SetString("notUtf8", "\xff\xfe|");
        store->SetString("large", large);
        store->SetInt("rewritten", 1);
        // Writes a second type under the same key, which must replace the integer instead of
        // standing beside it.
        store->SetString("rewritten", "now text");
    }
    LogCapture log;
    auto store = SqliteSettingsStore::Open(dir / "device");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetInt("currentCycleIndex "), 3);
    EXPECT_FALSE(store->HasKey("currentCycleIndex"));
    // Negative zero compares equal to zero, so the sign bit is tested instead. The default of 1.0f
    // has a clear sign bit, which makes a missing value fail too.
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero", 1.0f)));
    // NaN never equals itself, so the comparison is made on the bit pattern.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("nan")), 0x7FC00123u);
    EXPECT_EQ(store->GetFloat("infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("smallest"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    // A key cut off at its NUL would have been stored as "nul".
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_EQ(store->GetString("utf8 ключ"), "Größe 😀");
    EXPECT_EQ(store->GetString("notUtf8"), "\xff\xfe|");
    EXPECT_EQ(store->GetString("large"), large);
    EXPECT_EQ(store->GetString("rewritten"), "now text");
    // The key now holds text, so reading it as an integer gives the caller's default.
    EXPECT_EQ(store->GetInt("rewritten", -1), -1);
    // Fourteen writes went to thirteen different keys, as "rewritten" was set twice.
    EXPECT_EQ(store->Dump().size(), 13u);
}

TEST(SqliteSettingsStore, DeleteAllSurvivesReopening) {
    TempDir dir;
    {
        auto store = SqliteSettingsStore::Open(dir / "device");
        for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
        ASSERT_TRUE(store->DeleteAll());
        store->SetInt("after", 1);
    }
    auto store = SqliteSettingsStore::Open(dir / "device");
    // Comparing the whole dump shows both that the 50 old keys stayed deleted and that the write
    // after the delete-all was kept.
    EXPECT_EQ(store->Dump(), (std::map<std::string, SettingsValue>{{"after", 1}}));
}

TEST(SqliteSettingsStore, FlushLeavesEveryValueInTheDatabaseFileItself) {
    TempDir dir;
    auto store = SqliteSettingsStore::Open(dir / "device");
    store->SetInt("a", 1);
    store->SetString("b", "two");
    ASSERT_TRUE(store->Flush());

    fs::create_directories(dir / "copy");
    // Copies the main database file alone while the store is still open. A value that was still in
    // a side file, such as a write-ahead log, would be missing from the copy.
    fs::copy_file(dir / "device" / "settings.db", dir / "copy" / "settings.db");
    auto copy = SqliteSettingsStore::Open(dir / "copy");
    EXPECT_EQ(copy->GetInt("a"), 1);
    EXPECT_EQ(copy->GetString("b"), "two");
}

TEST(SqliteSettingsStore, AFlushBeforeAnyWriteSucceedsOnANewDatabaseAndAnOldOne) {
    TempDir dir;
    // Both passes use the same folder: the first creates the database and the second finds the one
    // the first left behind.
    for (const char* run : {"new", "reopened"}) {
        SCOPED_TRACE(run);
        testsupport::LogCapture log;
        auto store = SqliteSettingsStore::Open(dir / "device");
        EXPECT_TRUE(store->Flush());
        EXPECT_TRUE(log.Errors().empty());
    }
}

// A writer killed at an arbitrary point, between or inside its writes and delete-alls, leaves a database that
// opens without damage and holds exactly the writes that had completed, in order.
TEST(SqliteSettingsStore, AWriterKilledMidWriteLeavesAConsistentDatabase) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto store = SqliteSettingsStore::Open(dir / "device");
        for (int i = 0;; ++i) {
            // Clears the store before writing k100, k200 and so on, so the surviving keys start at
            // a multiple of 100. The child leaves through _exit, which skips the destructors and
            // exit handlers it inherited from the test process.
            if (i > 0 && i % 100 == 0 && !store->DeleteAll()) _exit(1);
            // The numbered key goes in before "last", so a kill between the two leaves "last" one
            // behind or, just after a delete-all, absent.
            if (!store->SetInt("k" + std::to_string(i), i) || !store->SetInt("last", i)) _exit(1);
            // Reports to the parent once two delete-alls, at 100 and 200, and the writes up to 250
            // are done.
            if (i == 250 && write(ready[1], "r", 1) != 1) _exit(1);
        }
    }
    // With the parent's write end closed, the read below returns 0 if the child exits early,
    // instead of blocking forever.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    // Lets the writer run on past the reported point, so the kill lands at no fixed place in its
    // loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write failed";

    LogCapture log;
    auto store = SqliteSettingsStore::Open(dir / "device");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(fs::exists(dir / "device" / "settings.db.damaged-1"));

    std::set<int> written;
    for (const auto& [key, value] : store->Dump()) {
        if (key == "last") continue;
        ASSERT_EQ(key, "k" + std::to_string(std::get<std::int32_t>(value)));
        written.insert(std::get<std::int32_t>(value));
    }
    if (written.empty()) {
        EXPECT_FALSE(store->HasKey("last"));  // killed right after a delete-all
        return;
    }
    int first = *written.begin(), lastWritten = *written.rbegin();
    EXPECT_EQ(first % 100, 0);
    // A run without gaps has as many keys as its span: k300 to k342 gives 342 - 300 + 1 = 43.
    EXPECT_EQ(static_cast<int>(written.size()), lastWritten - first + 1) << "a gap in the writes";
    if (store->HasKey("last")) {
        int last = store->GetInt("last");
        EXPECT_GE(last, first);
        // Equal when the kill fell after a complete pair; one behind when k343 was stored but
        // "last" still said 342.
        EXPECT_TRUE(last == lastWritten || last + 1 == lastWritten);
    } else {
        EXPECT_EQ(written.size(), 1u);  // killed between the first write after a delete-all and its "last"
    }
}

// One way to spoil a database file. The name becomes part of the test's name, and apply is a plain
// function pointer, so the lambdas given for it cannot capture anything.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideAndReplacedByAnEmptyStore) {
    TempDir dir;
    const fs::path file = dir / "device" / "settings.db";
    {
        auto store = SqliteSettingsStore::Open(dir / "device");
        // The values alone take 80,000 bytes, so the file reaches well past the page that
        // DamagedPage overwrites.
        for (int i = 0; i < 2000; ++i) store->SetString("entry" + std::to_string(i), std::string(40, 'v'));
    }
    GetParam().apply(file);
    const std::string damaged = ReadBytes(file);

    {
        LogCapture log;
        auto store = SqliteSettingsStore::Open(dir / "device");
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("moved it to " + (dir / "device" / "settings.db.damaged-1").string()),
                  std::string::npos)
            << log.Errors()[0];
        // Compares inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(ReadBytes(dir / "device" / "settings.db.damaged-1") == damaged) << "the damaged file was changed";
        EXPECT_TRUE(store->Dump().empty());
        EXPECT_TRUE(store->SetInt("fresh", 1));
    }
    // A second open must be quiet and find "fresh", which shows that the replacement is a lasting
    // database and not one held in memory.
    LogCapture log;
    auto store = SqliteSettingsStore::Open(dir / "device");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DamagedDatabase,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& file) {
                   std::string garbage(8192, '\0');
                   // A repeatable pattern: 0, then 7919 % 251 = 138, then 25. It does not begin
                   // with the header text of an SQLite file.
                   for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);
                   // WriteBytes does not truncate, so without this the old database would continue
                   // after the first 8192 bytes.
                   fs::resize_file(file, 0);
                   WriteBytes(file, garbage);
               }},
        Damage{"DamagedPage", [](const fs::path& file) { WriteBytes(file, std::string(4096, '\xff'), 4096 * 3); }},
        Damage{"ForeignTable",
               [](const fs::path& file) {
                   // Starts from no file, so the result is a sound SQLite database whose settings
                   // table has columns of another program's choosing.
                   fs::remove(file);
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   Exec(db, "CREATE TABLE settings(name TEXT, value TEXT)");
                   sqlite3_close(db);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStore, ASecondDamagedDatabaseIsMovedBesideTheFirst) {
    TempDir dir;
    const fs::path file = dir / "device" / "settings.db";
    // WriteBytes can create a file but not its folder, and no store has been opened here yet.
    fs::create_directories(dir / "device");
    for (const char* name : {"settings.db.damaged-1", "settings.db.damaged-2"}) {
        WriteBytes(file, "not a database, first");
        LogCapture log;
        SqliteSettingsStore::Open(dir / "device");
        EXPECT_TRUE(fs::exists(dir / "device" / name)) << name;
        // Removes the replacement database, so the next pass writes its text to a new file instead
        // of over the start of a valid one. The damaged-1 file stays, which forces the second pass
        // on to damaged-2.
        fs::remove(file);
    }
}

TEST(SqliteSettingsStore, AFolderThatCannotBeMadeGivesAWorkingStoreInMemory) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so the device folder cannot be
    // created below it.
    WriteBytes(dir / "occupied", "a file where the device folder should be");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(dir / "occupied" / "device");
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(store->SetInt("k", 2));
    EXPECT_EQ(store->GetInt("k"), 2);
}

// A database another program holds locked is not damaged: it stays in place and is used again once free.
TEST(SqliteSettingsStore, ALockedDatabaseIsLeftInPlaceAndThisRunKeepsSettingsInMemory) {
    TempDir dir;
    const fs::path file = dir / "device" / "settings.db";
    // The temporary store is destroyed at the end of this statement, before the second connection
    // opens the file.
    SqliteSettingsStore::Open(dir / "device")->SetInt("kept", 5);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In write-ahead mode an exclusive transaction still lets others read. With a rollback journal
    // it shuts out readers as well, which this test needs.
    Exec(other, "PRAGMA journal_mode=DELETE");
    Exec(other, "BEGIN EXCLUSIVE");
    {
        LogCapture log;
        auto store = SqliteSettingsStore::Open(dir / "device");
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_FALSE(fs::exists(dir / "device" / "settings.db.damaged-1"));
        EXPECT_FALSE(store->HasKey("kept"));
        EXPECT_TRUE(store->SetInt("k", 1));
    }
    Exec(other, "COMMIT");
    sqlite3_close(other);

    auto store = SqliteSettingsStore::Open(dir / "device");
    EXPECT_EQ(store->GetInt("kept"), 5);
    // What was set while the database was locked lived in memory and is not carried over
    // afterwards.
    EXPECT_FALSE(store->HasKey("k"));
}

}  // namespace
}  // namespace platform
