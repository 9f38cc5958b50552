/*
 * Checks how reward lists are loaded from JSON and how one of them is picked by chance. The
 * fixture registers a scripted integer source as the shared random service, so a test decides
 * which list comes back. One test reads the project's own data file; the other writes small JSON
 * texts to a temporary folder and looks at which of them the loader refuses and what the error
 * names.
 */
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "TempDir.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "posting/rating/ScriptedInts.h"
#include "progression/rewards/RewardListData.h"

namespace vellora {
namespace {

class RewardListDataTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        const auto file = dir.Path() / "lists.json";
        // The unnamed stream dies at the end of this statement, which closes the file before a
        // loader opens it.
        std::ofstream(file) << text;
        return file;
    }

    testsupport::ServicesScope scope;
    // Initialised through scope, so it must stay declared below it.
    std::shared_ptr<testsupport::ScriptedInts> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedInts>());
    testsupport::TempDir dir;
};

TEST_F(RewardListDataTest, AListIsPickedFromTheSharedSourceAndTheCountKept) {
    RewardListData data = RewardListData::Load(DataFolder::Find() / RewardListData::DataFile);
    ASSERT_EQ(data.length, 3u);
    random->ints = {2, 0};
    EXPECT_EQ(&data.GetRewardTimeList(), &data.RewardTimeDistributions[2].RewardList);
    EXPECT_EQ(&data.GetRewardTimeList(), &data.RewardTimeDistributions[0].RewardList);

    data.RewardTimeDistributions.clear();
    EXPECT_THROW(data.GetRewardTimeList(), std::out_of_range);
    // length is a plain field, so the failed pick must have stored the new size before it threw.
    EXPECT_EQ(data.length, 0u);
}

TEST_F(RewardListDataTest, ListsThatCannotCountUpAreRefusedByEntry) {
    // In the last case 70 + 40 = 110 passes 100 before the final step, though each amount alone is
    // in range, so the error names the list and no single field.
    const struct {
        const char* text;
        const char* names;
    } cases[] = {
        {R"({"RewardTimeDistributions": []})", "RewardTimeDistributions"},
        {R"({"RewardTimeDistributions": [{"RewardList": []}]})", "RewardList"},
        {R"({"RewardTimeDistributions": [{"RewardList": [{"Time": -1, "Amount": 50}]}]})", "Time"},
        {R"({"RewardTimeDistributions": [{"RewardList": [{"Time": 1, "Amount": 101}]}]})", "Amount"},
        {R"({"RewardTimeDistributions": [{"RewardList": [{"Time": 1, "Amount": 70}, {"Time": 1, "Amount": 40},
            {"Time": 1, "Amount": 0}]}]})", "RewardTimeDistributions[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            RewardListData::Load(Write(c.text));
            // The check sits in the handler, so a load that succeeds would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
        }
    }
    // The last step takes whatever is left, so only the steps before it are bounded.
    EXPECT_NO_THROW(RewardListData::Load(
        Write(R"({"RewardTimeDistributions": [{"RewardList": [{"Time": 1, "Amount": 100}, {"Time": 1, "Amount": 100}]}]})")));
}

}  // namespace
}  // namespace vellora
