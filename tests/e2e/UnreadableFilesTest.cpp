#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Process.h"
#include "TempDir.h"

namespace {

using e2e::Process;

// The error lines of `output` that name `file`.
std::vector<std::string> ErrorsAbout(const std::string& output, const std::filesystem::path& file) {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("[error]") != std::string::npos && line.find(file.string()) != std::string::npos) {
            errors.push_back(line);
        }
    }
    return errors;
}

// A folder where the program expects one of the files it reads: the run goes on with that file's default,
// after one error that names it, and the folder stays as it was.
TEST(UnreadableFilesTest, AFolderInPlaceOfAFileTheProgramReadsIsOneErrorAndTheRunGoesOn) {
    for (const char* name : {"config.json", "device/notifications/channel.json",
                             "device/notifications/category.json", "device/mobile/rating.json",
                             "device/settings.db"}) {
        SCOPED_TRACE(name);
        testsupport::TempDir dir;
        const std::filesystem::path folder = dir / "data" / name;
        std::filesystem::create_directories(folder);
        auto result = Process::Run({VELLORA_EXE, "--data-dir", (dir / "data").string(), "--script", "-"},
                                   {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                                   "frames 10\nquit\n");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ErrorsAbout(result.out + result.err, folder).size(), 1u) << result.err;
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}

}  // namespace
