/*
 * Tests a store that keeps one picture record and a dress quality in the settings. The tests write
 * through the store, then read back through its accessors and, in places, through the raw setting,
 * so the stored form is checked too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "core/gamedata/VLGameData.h"
#include "platform/settings/Settings.h"

namespace {

using namespace vellora;

class VLGameDataTest : public ::testing::Test {
protected:
    // Declared before the store, so the services are set up when the store is built and are still
    // there when it is destroyed.
    testsupport::ServicesScope scope;
    VLGameData store;
};

TEST_F(VLGameDataTest, APictureAlwaysGoesToSlotZeroAndReplacesTheLastOne) {
    // A reference to the store's own member, so the checks after each add see the new values.
    const VLGameData::GameImageData& slot = store._tempImageData;
    EXPECT_TRUE(slot.IsAvailable());
    EXPECT_EQ(slot.ReferenceId(), 0);
    EXPECT_EQ(slot.Situation(), 0);
    EXPECT_TRUE(slot.DressDetails().empty());

    // An Id of 3 left over from elsewhere must be put back to 0 by the add.
    store._tempImageData.Id = 3;
    EXPECT_TRUE(store.AddToGameItems(7, "Beach day", 1, {4, 9, 12}, 2, 3));
    EXPECT_EQ(store._tempImageData.Id, 0);
    // Available means free to be filled: true for the untouched slot, false once a picture is in
    // it, and stored as 0.
    EXPECT_FALSE(slot.IsAvailable());
    EXPECT_EQ(slot.Description(), "Beach day");
    EXPECT_EQ(slot.ReferenceId(), 7);
    EXPECT_EQ(slot.Situation(), 1);
    EXPECT_EQ(slot.DressDetails(), (std::vector<std::int32_t>{4, 9, 12}));
    EXPECT_EQ(slot.AvatarBackgroundID(), 2);
    EXPECT_EQ(slot.AvatarSkinTone(), 3);
    EXPECT_EQ(platform::Settings::Current().GetInt("gameDataIsAvailable0", -1), 0);

    store.AddToGameItems(0, "Office", 0, {}, 5, 0);
    EXPECT_EQ(slot.Description(), "Office");
    // The three numbers of the first picture must not survive an add that brings none.
    EXPECT_TRUE(slot.DressDetails().empty());
    EXPECT_EQ(slot.AvatarBackgroundID(), 5);
}

TEST_F(VLGameDataTest, TheDressQualityReadsOnlyItsFiveNames) {
    // With nothing stored yet, the quality reads as Best.
    EXPECT_EQ(VLGameData::CurrentDressQuality(), DressQuality::Best);
    VLGameData::CurrentDressQuality(DressQuality::Negative);
    EXPECT_EQ(platform::Settings::Current().GetString(VLGameData::CurrentDressQualityKey), "Negative");
    EXPECT_EQ(VLGameData::CurrentDressQuality(), DressQuality::Negative);

    // Names are matched exactly: a lower-case name, a trailing space or a number is not recognised
    // and reads as Best, the same as no setting.
    const struct {
        const char* stored;
        DressQuality reads;
    } cases[] = {
        {"Worst", DressQuality::Worst}, {"Neutral", DressQuality::Neutral}, {"best", DressQuality::Best},
        {"worst", DressQuality::Best},  {"0", DressQuality::Best},          {"-1", DressQuality::Best},
        {"", DressQuality::Best},       {"Worst ", DressQuality::Best},
    };
    for (const auto& c : cases) {
        platform::Settings::Current().SetString(VLGameData::CurrentDressQualityKey, c.stored);
        EXPECT_EQ(VLGameData::CurrentDressQuality(), c.reads) << '"' << c.stored << '"';
    }
}

}  // namespace
