/*
 * Puts folders, pipes and damaged data where DeviceFile expects a file, then checks the error and
 * what is left on disk. Write and ReadAll throw a system_error, Read logs and returns nothing,
 * SetAside moves a file to a free numbered name, and ReportDamaged combines such a move with one
 * log entry. Every test works in its own temporary folder and looks at the files through the two
 * helpers below, independently of DeviceFile.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string here, so the checks compare with texts that are not
// empty.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the next step.
void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(DeviceFileFailuresTest, AFailedWriteSaysWhyAndLeavesTheFileAsItWasWithoutATemporaryFile) {
    testsupport::TempDir dir;
    // A regular file, so a path below it cannot be created even where making folders is allowed.
    Put(dir / "blocker", "a file where a folder should be");
    fs::create_directories(dir / "folder");
    // Each row has a different cause and so a different error. MustExist turns a missing parent
    // into an error, and the parent is still missing afterwards.
    const struct {
        const char* name;
        fs::path file;
        DeviceFile::Folders folders;
        std::errc error;
    } cases[] = {
        {"over a folder", dir / "folder", DeviceFile::Folders::Make, std::errc::is_a_directory},
        {"into a missing folder", dir / "missing" / "file", DeviceFile::Folders::MustExist,
         std::errc::no_such_file_or_directory},
        {"below a file", dir / "blocker" / "file", DeviceFile::Folders::Make, std::errc::not_a_directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DeviceFile::Write(c.file, "new bytes", c.folders);
            ADD_FAILURE() << "no error";
        } catch (const std::system_error& error) {
            // The code compares equal to a std::errc through its generic condition, so the check
            // does not depend on raw error numbers.
            EXPECT_EQ(error.code(), c.error) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.file.string()), std::string::npos) << error.what();
        }
        // A leftover of the failed write would stand beside the target under this suffix.
        EXPECT_FALSE(fs::exists(c.file.string() + ".tmp"));
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(Contents(dir / "blocker"), "a file where a folder should be");
}

// What stands where a file is expected decides: nothing is quiet, a folder or a pipe is one error, and no read
// waits for a writer that never comes.
TEST(DeviceFileFailuresTest, AFolderOrAPipeInAFilesPlaceIsOneLoggedErrorAndNothingRead) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "folder");
    // A plain blocking open of a pipe without a writer would never return, so a mistake here shows
    // as a hanging test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    Put(dir / "blocker", "x");
    // Only a name that does not exist is quiet. A path leading through a regular file counts as an
    // error, although there is no file at its end either.
    const struct {
        const char* name;
        fs::path file;
        std::size_t errors;
    } cases[] = {
        {"nothing", dir / "missing", 0},
        {"a folder", dir / "folder", 1},
        {"a pipe", dir / "pipe", 1},
        {"a file in a folder's place", dir / "blocker" / "file", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so the count covers that row alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(DeviceFile::Read(c.file));
        ASSERT_EQ(log.Errors().size(), c.errors);
        if (c.errors > 0) {
            EXPECT_NE(log.Errors()[0].find(c.file.string()), std::string::npos) << log.Errors()[0];
        }
    }
    // ReadAll throws for the same folder that Read only logs.
    EXPECT_THROW(DeviceFile::ReadAll(dir / "folder"), std::system_error);
    EXPECT_TRUE(fs::is_directory(dir / "folder")) << "a read never moves anything";
}

TEST(DeviceFileFailuresTest, DamagedFilesAreNumberedBesideThemselvesAndNeverReplaceAnEarlierOne) {
    testsupport::TempDir dir;
    const fs::path file = dir / "book.json";
    // The second round finds number 1 taken and gets 2.
    for (int n = 1; n <= 2; ++n) {
        Put(file, "damage " + std::to_string(n));
        EXPECT_EQ(DeviceFile::SetAside(file), dir / ("book.json.damaged-" + std::to_string(n)));
    }
    // Number 3 is taken by a file that SetAside did not make. It is left alone, and the next
    // damaged file gets 4.
    Put(dir / "book.json.damaged-3", "something a person put there");
    Put(file, "damage 4");
    EXPECT_EQ(DeviceFile::SetAside(file), dir / "book.json.damaged-4");
    EXPECT_EQ(Contents(dir / "book.json.damaged-1"), "damage 1");
    EXPECT_EQ(Contents(dir / "book.json.damaged-2"), "damage 2");
    EXPECT_EQ(Contents(dir / "book.json.damaged-3"), "something a person put there");
    EXPECT_EQ(Contents(dir / "book.json.damaged-4"), "damage 4");
    EXPECT_FALSE(fs::exists(file));
    try {
        // The file was moved away above, so there is nothing left to move and the call throws.
        DeviceFile::SetAside(file);
        ADD_FAILURE() << "a missing file was set aside";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

TEST(DeviceFileFailuresTest, CompanionsMoveAlongUnderTheSameNumber) {
    testsupport::TempDir dir;
    const fs::path file = dir / "store.db";
    Put(file, "main");
    Put(dir / "store.db-wal", "log");
    // Number 1 has no main file, but its "-wal" name is taken. The whole number is skipped, since
    // using it would replace the old log or put it beside the wrong database. All parts therefore
    // move to number 2.
    Put(dir / "store.db.damaged-1-wal", "an earlier log without its database");
    EXPECT_EQ(DeviceFile::SetAside(file, {"-wal", "-shm"}), dir / "store.db.damaged-2");
    EXPECT_EQ(Contents(dir / "store.db.damaged-2"), "main");
    EXPECT_EQ(Contents(dir / "store.db.damaged-2-wal"), "log");
    EXPECT_FALSE(fs::exists(dir / "store.db.damaged-2-shm")) << "a missing companion is no failure";
    EXPECT_FALSE(fs::exists(dir / "store.db.damaged-1"));
    EXPECT_FALSE(fs::exists(dir / "store.db-wal"));
}

TEST(DeviceFileFailuresTest, ADamagedFileIsReportedInOneErrorNamingWhereItWent) {
    testsupport::TempDir dir;
    Put(dir / "state.json", "{");
    {
        testsupport::LogCapture log;
        DeviceFile::ReportDamaged(dir / "state.json", "The state cannot be read", "it starts afresh");
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], "The state cannot be read; the file was moved to " +
                                       (dir / "state.json.damaged-1").string() + " and it starts afresh");
    }
    // The block above ended the first capture. Its report already moved the file, so this one
    // cannot; unlike SetAside, ReportDamaged does not throw but says so in its single error.
    testsupport::LogCapture log;
    DeviceFile::ReportDamaged(dir / "state.json", "The state cannot be read", "it starts afresh");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("it could not be set aside"), std::string::npos) << log.Errors()[0];
}

}  // namespace
}  // namespace platform
