/*
 * Checks that DataFile::Load hands back what the given loader reads, and that a file it cannot use
 * ends in a DataError whose message starts with the path. Each test puts its files in a temporary
 * folder of its own. The faults cover the whole way from the path to the value: a wrong kind of
 * file, no file, broken JSON and a value out of range.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/data/DataFile.h"

namespace {

using vellora::DataError;
using vellora::DataFile;
using vellora::DataReader;

// The range 0 to 9 lets one loader serve both outcomes: 4 loads, 12 is a fault.
int ReadCount(DataReader& r) { return r.Int("Count", 0, 9); }

class DataFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The message of the DataError that loading `file` throws, or "no fault".
    static std::string FaultOf(const std::filesystem::path& file) {
        try {
            DataFile::Load(file, ReadCount);
        } catch (const DataError& error) {
            return error.what();
        }
        return "no fault";
    }

    testsupport::TempDir dir;
};

TEST_F(DataFileTest, LoadsRecordsThroughTheLoader) {
    EXPECT_EQ(DataFile::Load(Write("count.json", R"({"Count": 4})"), ReadCount), 4);
}

TEST_F(DataFileTest, EveryFaultNamesTheFile) {
    const auto folder = dir / "tips.json";
    std::filesystem::create_directory(folder);
    const auto missing = dir / "missing.json";
    const auto broken = Write("broken.json", "{\n  \"Count\": 1,\n}");
    const auto empty = Write("empty.json", "");
    const auto bad = Write("bad.json", R"({"Count": 12})");

    EXPECT_EQ(FaultOf(folder), folder.string() + ": is a folder, not a data file");
    EXPECT_EQ(FaultOf(missing), missing.string() + ": missing");
    EXPECT_EQ(FaultOf(broken), broken.string() +
                                   ": parse error at line 3, column 1: syntax error while parsing object key - "
                                   "unexpected '}'; expected string literal");
    // Searching with rfind from position 0 tests for a prefix; the parser's wording after the
    // position is left open.
    EXPECT_EQ(FaultOf(empty).rfind(empty.string() + ": parse error at line 1, column 1: ", 0), 0u) << FaultOf(empty);
    EXPECT_EQ(FaultOf(bad), bad.string() + ": Count: 12 is more than 9");
}

TEST_F(DataFileTest, APipeIsRefusedInsteadOfBlocking) {
    const auto pipe = dir / "pipe.json";
    // Opening a pipe to read waits for a writer, and none comes here, so a plain open would hang
    // the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(FaultOf(pipe), pipe.string() + ": is not a regular file");
}

}  // namespace
