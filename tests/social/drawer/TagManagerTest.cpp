/*
 * Checks that the tag counts stay between zero and the full allowance of three post tags and six
 * comment tags, and that a timer refills them. The first test calls TagManager's static functions
 * with no scene, so it resets the counts before it starts. The second runs the whole main menu and
 * moves the clock forward to reach the refill.
 */
#include <gtest/gtest.h>

#include "MenuWithFriends.h"
#include "core/save/VLPlayerData.h"
#include "core/time/TimeController.h"
#include "social/drawer/TagManager.h"

namespace vellora {
namespace {

using TagType = TagManager::TagType;

TEST(TagAllowanceTest, GivingBackAndTakingStayWithinNoneAndTheFullAllowance) {
    TagManager::ResetTags();
    TagManager::IncreaseTagCount(TagType::post, 1);
    // The increase is capped, not added in full: the comment count was already six and stays six.
    TagManager::IncreaseTagCount(TagType::comment, 2'000'000'000);
    EXPECT_EQ(TagManager::currentPostTagCount(), 3);
    EXPECT_EQ(TagManager::currentCommentTagCount(), 6);
    TagManager::ReduceTagCount(TagType::post, 2);
    EXPECT_EQ(TagManager::currentPostTagCount(), 1);
    TagManager::ReduceTagCount(TagType::post, 5);
    TagManager::ReduceTagCount(TagType::comment, -7);
    EXPECT_EQ(TagManager::currentPostTagCount(), 0);
    EXPECT_EQ(TagManager::currentCommentTagCount(), 6);
    TagManager::IncreaseTagCount(TagType::post, 1);
    EXPECT_EQ(TagManager::currentPostTagCount(), 1);
}

class TagRefreshTest : public testsupport::MenuWithFriends {
protected:
    TimeController& Timer() { return *At("MainMenuServices/TagManager").GetComponent<TimeController>(); }
};

TEST_F(TagRefreshTest, AnEmptyTimerAtStartFillsTheAllowancesAndEveryTenHoursTheyComeBack) {
    EXPECT_EQ(VLPlayerData::PostTagCount(), 3);
    EXPECT_EQ(VLPlayerData::CommentTagCount(), 6);
    EXPECT_EQ(Timer().Id, 1);
    EXPECT_EQ(Timer().Status(), TimeController::TimeStatus::InProgress);
    EXPECT_EQ(Timer().WaitTime(), 10u * 3600u * 1000u);

    VLPlayerData::PostTagCount(1);
    VLPlayerData::CommentTagCount(0);
    // This stops five seconds short, so the 1.5 seconds of frames still end before the ten hours
    // do. The next ten seconds carry the timer past its end.
    clock->AdvanceSeconds(10 * 3600 - 5);
    Seconds(1.5);
    EXPECT_EQ(VLPlayerData::PostTagCount(), 1) << "not yet";
    clock->AdvanceSeconds(10);
    Seconds(1.5);
    EXPECT_EQ(VLPlayerData::PostTagCount(), 3);
    EXPECT_EQ(VLPlayerData::CommentTagCount(), 6);
    EXPECT_EQ(Timer().Status(), TimeController::TimeStatus::InProgress) << "and it runs again";
}

}  // namespace
}  // namespace vellora
