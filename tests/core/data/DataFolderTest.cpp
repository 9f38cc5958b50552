/*
 * Checks the order in which DataFolder::Find tries its places: the folder asked for, the one named
 * by the environment, data beside the program, data one level above it, and the source tree. The
 * first two are explicit, so a wrong one is a fault; the others are guesses that are passed over
 * when absent. The folders are built in a temporary directory, and the last test runs the search
 * on the real program.
 */
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"

namespace {

using vellora::DataError;
using vellora::DataFolder;
namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    fs::path Folder(const std::string& name) {
        fs::create_directories(dir / name);
        return dir / name;
    }

    // A success is returned as text too, so a search that should fail but does not shows the
    // folder it found in the mismatch.
    static std::string FaultOf(const DataFolder::Places& places) {
        try {
            return "found " + DataFolder::Find(places).string();
        } catch (const DataError& error) {
            return error.what();
        }
    }

    testsupport::TempDir dir;
};

TEST_F(DataFolderTest, TakesTheFirstPlaceThatHoldsAFolder) {
    const auto asked = Folder("asked");
    const auto named = Folder("named");
    const auto source = Folder("src/data");
    const auto beside = Folder("install/bin/data");
    const auto above = Folder("prefix/data");
    // This bin folder has no data in it, so the search has to go on from prefix/bin/data to
    // prefix/data.
    Folder("prefix/bin");
    const fs::path nowhere = dir / "nowhere/bin/vellora";

    struct Case {
        DataFolder::Places places;
        fs::path found;
    };
    // Each row takes away the place that won the row before, while the source folder is there
    // throughout and must win only at the end.
    const Case cases[] = {
        {{asked, named, dir / "install/bin/vellora", source}, asked},
        {{{}, named, dir / "install/bin/vellora", source}, named},
        {{{}, {}, dir / "install/bin/vellora", source}, beside},
        {{{}, {}, dir / "prefix/bin/vellora", source}, above},
        {{{}, {}, nowhere, source}, source},
        {{{}, {}, {}, source}, source},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(DataFolder::Find(c.places), c.found);
    }
}

TEST_F(DataFolderTest, AFolderNamedThatIsNotThereIsAFault) {
    const auto source = Folder("src/data");
    const auto file = dir / "file";
    std::ofstream(file) << "x";
    // The source folder exists here, yet an explicit place that is wrong must not fall back to it.
    EXPECT_EQ(FaultOf({file, {}, {}, source}), "data folder " + file.string() + " (asked for) is not a folder");
    EXPECT_EQ(FaultOf({{}, dir / "gone", {}, source}),
              "data folder " + (dir / "gone").string() + " (named by VELLORA_ASSETS) is not a folder");
    // The program path need not exist: bin/vellora gives bin/data and then data one level up, and
    // the message lists the places in the order tried.
    EXPECT_EQ(FaultOf({{}, {}, dir / "bin/vellora", dir / "src/none"}),
              "no data folder found (looked in " + (dir / "bin/data").string() + ", " + (dir / "data").string() +
                  ", " + (dir / "src/none").string() + "); name one with VELLORA_ASSETS");
}

// Built from this tree and run from its build folder, the program finds this tree's data/.
TEST_F(DataFolderTest, ThisRunFindsTheSourceTreesData) {
    // The variable takes precedence over the source tree, so the expectation below would not hold
    // with it set.
    if (std::getenv("VELLORA_ASSETS")) GTEST_SKIP() << "VELLORA_ASSETS names the folder";
    EXPECT_EQ(DataFolder::Find(), fs::path(VELLORA_SOURCE_DIR) / "data");
    EXPECT_EQ(DataFolder::Find(dir.Path()), dir.Path());
}

}  // namespace
