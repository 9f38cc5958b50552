/*
 * Checks IDManagerData, which hands out rising ids and lists only the newest hundred, and
 * TestingIDManager, which runs a trial on it when its component starts. The last id lives in the
 * settings, apart from the list, so numbering goes on from an earlier run even with a new, empty
 * list.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/services/Global.h"
#include "TestEngine.h"
#include "core/devtools/IDManagerData.h"
#include "core/devtools/TestingIDManager.h"
#include "platform/settings/Settings.h"

namespace vellora {
namespace {

// Both ends are included, so Range(900, 999) holds a hundred ids.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

class IDManagerDataTest : public testsupport::EngineTest {
protected:
    IDManagerDataTest() { Global::SetDebug(true); }  // as in a run with the developer tools
};

TEST_F(IDManagerDataTest, AThousandIdsKeepTheNewestHundredListed) {
    IDManagerData ids;
    EXPECT_EQ(ids.CreateID(), 0);
    // The first call gave 0, so 999 more end at 999 and push 0 to 899 off the list.
    for (int i = 1; i < 1000; ++i) ids.CreateID();
    EXPECT_EQ(ids.Ids, Range(900, 999));
    EXPECT_EQ(IDManagerData::LastID(), 999);
    // FindID returns a position, not the id: 950 - 900 = 50. An id that is not listed gives -1.
    EXPECT_EQ(ids.FindID(950), 50);
    ids.DeleteID(950);
    ids.DeleteID(12);  // not listed
    EXPECT_EQ(ids.FindID(950), -1);
    EXPECT_EQ(ids.Ids.size(), 99u);
}

TEST_F(IDManagerDataTest, AStoredCountThatIsNoNumberStartsAfresh) {
    // Text that is no number reads as -1, the same as nothing stored, so the next id is 0 and the
    // old entries 7 and 8 are dropped.
    platform::Settings::Current().SetString(IDManagerData::LastIDKey, "many");
    EXPECT_EQ(IDManagerData::LastID(), -1);
    IDManagerData ids;
    ids.Ids = {7, 8};
    EXPECT_EQ(ids.CreateID(), 0);
    EXPECT_EQ(ids.Ids, std::vector<int>{0});
}

TEST_F(IDManagerDataTest, TheTrialRunsWhenItsComponentStartsAndCountsOnFromAnEarlierRun) {
    // With 499 stored, the trial's thousand ids run from 500 to 1499.
    IDManagerData::LastID(499);  // an earlier trial
    auto data = std::make_shared<IDManagerData>();
    testsupport::LogCapture log;
    auto& trial = TestScene().CreateRoot("Trial").AddComponent<TestingIDManager>();
    trial.IdManagerData = data;
    trial.testIDManager = true;
    Frames(1);
    EXPECT_TRUE(log.Contains("Created 500"));
    EXPECT_TRUE(log.Contains("Created 1499"));
    EXPECT_TRUE(log.Contains("Found 1400"));
    // Ids 0 to 999 are gone; what is left of the newest hundred is found again.
    EXPECT_EQ(data->Ids, Range(1400, 1499));
    int found1499 = 0;
    for (const auto& line : log.Lines()) found1499 += line.text == "Found 1499" ? 1 : 0;
    // Once before the trial deletes ids and once after, as 1499 is among those left.
    EXPECT_EQ(found1499, 2);
}

TEST_F(IDManagerDataTest, WithoutItsSwitchTheComponentDoesNothingWhenItStarts) {
    auto& trial = TestScene().CreateRoot("Trial").AddComponent<TestingIDManager>();
    trial.IdManagerData = std::make_shared<IDManagerData>();
    Frames(1);
    // Still -1: no id was created.
    EXPECT_EQ(IDManagerData::LastID(), -1);
}

}  // namespace
}  // namespace vellora
