/*
 * Checks how the story manager turns a saved progress number into the current story. A read looks
 * up the story list of the player's gender at that number and, when it falls outside the list,
 * saves the restart index in its place; StoryCompleted merely adds one. The tests set progress and
 * restart index, then read the stories back.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "core/save/VLPlayerData.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {
namespace {

using Gender = VLPlayerData::Gender;
using Location = VLStoryData::Location;

// `count` stories "Story 0", "Story 1" … at successive locations, alternately formal and casual.
VLStoryData Stories(int count) {
    VLStoryData stories;
    for (int i = 0; i < count; ++i) {
        stories.storyDescription.push_back("Story " + std::to_string(i));
        stories.storyLocation.push_back(static_cast<Location>(i));
        stories.situation.push_back(i % 2 == 0 ? VLStoryData::Situation::Formal : VLStoryData::Situation::Casual);
    }
    return stories;
}

class VLStoryManagerTest : public ::testing::Test {
protected:
    VLStoryManagerTest() {
        VLPlayerData::gender(Gender::Female);
        // Indexed by gender: male first with three stories, female second with five.
        // StoryRepeatingInitialIndex follows the same order.
        manager.StoryData = {&male, &female};
        manager.PlayerData = &player;
    }

    // The story index of each of `uploads` + 1 games: read, then upload.
    std::vector<int> Sequence(int uploads) {
        std::vector<int> seen;
        for (int i = 0; i <= uploads; ++i) {
            // Cuts off "Story " with its six characters and reads the number after it. The last
            // read has no upload behind it, so 8 uploads give 9 entries.
            seen.push_back(std::stoi(manager.GetDescription().substr(6)));
            if (i < uploads) manager.StoryCompleted();
        }
        return seen;
    }

    testsupport::ServicesScope scope;
    VLStoryData male = Stories(3);
    VLStoryData female = Stories(5);
    VLPlayerData player;
    VLStoryManager manager;
};

TEST_F(VLStoryManagerTest, AfterTheLastStoryTheRestartIndexComesBack) {
    struct Case {
        int restart;
        std::vector<int> sequence;
    };
    // With restart 2, completing story 4 saves 5, and the next read turns that into 2. Restart 4
    // keeps repeating the last story.
    const Case cases[] = {{2, {0, 1, 2, 3, 4, 2, 3, 4, 2}}, {0, {0, 1, 2, 3, 4, 0, 1, 2, 3}}, {4, {0, 1, 2, 3, 4, 4, 4, 4, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restart);
        player.StoryProgress(0);
        manager.StoryRepeatingInitialIndex = {0, c.restart};
        EXPECT_EQ(Sequence(8), c.sequence);
    }
}

TEST_F(VLStoryManagerTest, ReadingDoesNotMoveOnButAnUploadPastTheLastOneWrapsAtTheNextRead) {
    manager.StoryRepeatingInitialIndex = {0, 2};
    player.StoryProgress(4);
    EXPECT_EQ(manager.GetDescription(), "Story 4");
    EXPECT_EQ(manager.GetLocation(), Location::Stage);
    EXPECT_EQ(manager.GetSituation(), VLStoryData::Situation::Formal);
    EXPECT_EQ(player.StoryProgress(), 4);
    manager.StoryCompleted();
    EXPECT_EQ(player.StoryProgress(), 5);
    EXPECT_EQ(manager.GetLocation(), Location::Beach);
    EXPECT_EQ(player.StoryProgress(), 2);
}

TEST_F(VLStoryManagerTest, AProgressOutsideTheStoriesStartsAtTheRestartIndex) {
    // The other gender's progress, or a damaged record.
    manager.StoryRepeatingInitialIndex = {1, 2};
    for (const int progress : {9, -3}) {
        SCOPED_TRACE(progress);
        player.StoryProgress(progress);
        EXPECT_EQ(manager.GetDescription(), "Story 2");
        EXPECT_EQ(player.StoryProgress(), 2);
    }
    VLPlayerData::gender(Gender::Male);
    // Progress 4 fits her five stories but not his three, so the read falls back to his restart
    // index, 1.
    player.StoryProgress(4);
    EXPECT_EQ(manager.GetDescription(), "Story 1");

    // A gender value of 2 has no story list, so the read throws.
    VLPlayerData::gender(static_cast<Gender>(2));
    EXPECT_THROW(manager.GetDescription(), std::out_of_range);
}

}  // namespace
}  // namespace vellora
