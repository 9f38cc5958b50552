#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/mobile/LocalRatingDialog.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class RatingStateFileTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
    const fs::path file = dir / "mobile" / LocalRatingDialog::FileName;
};

// A person's mistake in the file is kept for them to see, and the package starts as on a new device.
TEST_F(RatingStateFileTest, AStateThatCannotBeReadIsSetAsideAndRequestsAreAllowedAgain) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"requestsAllowed": false, "requestsDisabled": tru})";
    testsupport::LogCapture log;
    LocalRatingDialog dialog(dir.Path());
    EXPECT_TRUE(dialog.CanRequestRating());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("moved to " + file.string() + ".damaged-1"), std::string::npos)
        << log.Errors()[0];
    std::ifstream kept(file.string() + ".damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
              R"({"requestsAllowed": false, "requestsDisabled": tru})");
}

}  // namespace
}  // namespace platform
