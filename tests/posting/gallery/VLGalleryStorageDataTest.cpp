/*
 * Checks the ring of gallery slots kept in settings. Posts fill the slots from 0 up while the
 * capacity counter grows; once it is full, the cycle counter names the oldest slot, which is the
 * next to be overwritten. Each field lies under a key that ends in the slot id, so tests can read
 * or damage the stored values directly. CreateGalleryList rebuilds the list from the two counters.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "core/util/UInt64Settings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "posting/gallery/VLGalleryStorageData.h"

namespace vellora {
namespace {

class VLGalleryStorageDataTest : public ::testing::Test {
protected:
    // Three slots are enough to make the ring wrap after a few posts.
    VLGalleryStorageDataTest() { gallery.MaximumCapacity = 3; }

    std::vector<int> ListIds() {
        // The list does not follow new posts or changed counters by itself in these tests, so it
        // is rebuilt before each look.
        gallery.CreateGalleryList();
        std::vector<int> ids;
        for (const auto& entry : gallery.galleryList) ids.push_back(entry.id);
        return ids;
    }

    testsupport::ServicesScope scope;
    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    VLGalleryStorageData gallery;
};

TEST_F(VLGalleryStorageDataTest, SlotsFillInOrderThenTheOldestIsOverwritten) {
    std::vector<int> ids;
    // The first three calls fill the ring and the other four wrap around it, while the capacity
    // stays at 3.
    for (int i = 0; i < 7; ++i) ids.push_back(gallery.GetID());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(gallery.currentCapacity(), 3);
}

TEST_F(VLGalleryStorageDataTest, TheListRunsFromTheOldestPostToTheNewest) {
    EXPECT_TRUE(ListIds().empty());
    VLGalleryStorageData::Post post;
    for (int i = 0; i < 2; ++i) gallery.AddToGallery(post);
    EXPECT_EQ(ListIds(), (std::vector<int>{0, 1}));
    // Four posts in three slots: the last one overwrote slot 0, so the cycle is 1 and the list
    // starts at slot 1, the oldest.
    for (int i = 0; i < 2; ++i) gallery.AddToGallery(post);
    EXPECT_EQ(gallery.currentGalleryCycle(), 1);
    EXPECT_EQ(ListIds(), (std::vector<int>{1, 2, 0}));
}

TEST_F(VLGalleryStorageDataTest, APostIsStoredUnderTheKeysOfItsSlot) {
    VLGalleryStorageData::Post post;
    post.description = "Sunset";
    // Too large for 32 bits, so a like count cut short on its way through the settings would show.
    post.totalLikes = 5'000'000'000ULL;
    post.comments = {"nice", "wow"};
    post.imageType = GalleryImageType::Shop;
    post.imageID = 4;
    post.imageGenre = 2;
    post.isBoosted = true;
    post.creditValue = 30;
    post.type = RewardType::TravelV3;
    post.dressDetail = {3, 9};
    // The first post takes slot 0, so the second lands in slot 1 and its keys end in 1.
    gallery.AddToGallery(post);
    EXPECT_EQ(gallery.AddToGallery(post), 1);

    const auto slot = gallery.Slot(1);
    EXPECT_EQ(store->GetString("galleryDescription1"), "Sunset");
    EXPECT_EQ(UInt64Settings::Get("galleryTotalLikes1"), 5'000'000'000ULL);
    EXPECT_EQ(slot.comments(), post.comments);
    EXPECT_EQ(slot.imageType(), 3);
    EXPECT_EQ(slot.memeGenreID(), 2);
    EXPECT_TRUE(slot.isBoosted());
    EXPECT_EQ(slot.RewardType(), RewardType::TravelV3);
    EXPECT_EQ(slot.DressDetails(), (std::vector<std::int32_t>{3, 9}));

    // Without genre and template the slot keeps its own.
    store->SetInt("galleryMemeImageTemp1", 6);
    VLGalleryStorageData::Post again = post;
    again.imageGenre.reset();
    ASSERT_TRUE(gallery.ReplaceGalleryImage(1, again));
    EXPECT_EQ(slot.memeGenreID(), 2);
    EXPECT_EQ(slot.memeTemplateID(), 6);
    // Replacing a slot outside the ring returns false, whereas Slot throws for such an id.
    EXPECT_FALSE(gallery.ReplaceGalleryImage(3, again));
}

TEST_F(VLGalleryStorageDataTest, UnwrittenKeysReadAsDefaultsAndOnlyOneIsBoosted) {
    const auto slot = gallery.Slot(2);
    EXPECT_EQ(slot.totalLikes(), 0u);
    EXPECT_EQ(slot.description(), "");
    EXPECT_TRUE(slot.comments().empty());
    EXPECT_EQ(slot.RewardType(), RewardType::MemeV0);
    // Only the number 1 counts as boosted, not just any nonzero value.
    store->SetInt("galleryIsBoosted2", 2);
    EXPECT_FALSE(slot.isBoosted());
}

TEST_F(VLGalleryStorageDataTest, ResetEmptiesEverySlotButItsBackground) {
    VLGalleryStorageData::Post post;
    post.description = "Look";
    post.totalLikes = 9;
    post.imageType = GalleryImageType::General;
    post.isBoosted = true;
    post.type = RewardType::DressupV2;
    post.dressDetail = {1};
    post.avatarBackgroundID = 7;
    post.skinToneInt = 2;
    // One post more than there are slots, so both counters are nonzero before the reset.
    for (int i = 0; i < 4; ++i) gallery.AddToGallery(post);
    gallery.CreateGalleryList();

    gallery.Reset();
    EXPECT_EQ(gallery.currentCapacity(), 0);
    EXPECT_EQ(gallery.currentGalleryCycle(), 0);
    EXPECT_TRUE(gallery.galleryList.empty());
    for (int id = 0; id < 3; ++id) {
        const auto slot = gallery.Slot(id);
        EXPECT_EQ(slot.description(), "");
        EXPECT_EQ(slot.totalLikes(), 0u);
        EXPECT_EQ(slot.imageType(), 0);
        EXPECT_FALSE(slot.isBoosted());
        EXPECT_EQ(slot.RewardType(), RewardType::MemeV0);
        EXPECT_TRUE(slot.DressDetails().empty());
        EXPECT_EQ(slot.AvatarSkinTone(), 0);
        // The background survives, so an emptied slot still reports the one of its former post.
        EXPECT_EQ(slot.AvatarBackgroundID(), 7);
    }
}

TEST_F(VLGalleryStorageDataTest, DamagedCountersNeverAddressASlotOutsideTheRing) {
    testsupport::LogCapture log;
    const struct {
        int capacity;
        int cycle;
        std::vector<int> list;
        int next;
    } cases[] = {
        {7, 1, {1, 2, 0}, 1},   // a capacity above the ring counts as full
        {-2, 0, {}, 0},         // below nothing counts as empty
        {3, -4, {0, 1, 2}, 0},  // a cycle outside the slots starts again
        {3, 9, {0, 1, 2}, 0},
    };
    for (const auto& c : cases) {
        // Packs both counters into one number for the failure message: capacity 7 with cycle 1
        // shows as 701.
        SCOPED_TRACE(c.capacity * 100 + c.cycle);
        store->SetInt("currentGalleryCapacity", c.capacity);
        store->SetInt("currentGalleryCycle", c.cycle);
        // Listing comes first and already repairs the damaged counter, so GetID finds a valid one
        // and logs nothing more. That gives one error for each of the four rows.
        EXPECT_EQ(ListIds(), c.list);
        EXPECT_EQ(gallery.GetID(), c.next);
    }
    // Each damaged counter is told of once and stored again as it was read.
    EXPECT_EQ(log.Errors().size(), 4u);
    // Damages the capacity once more to show that the clamped value 3 is written back and that two
    // reads add a single error, the fifth.
    store->SetInt("currentGalleryCapacity", 5);
    gallery.CreateGalleryList();
    gallery.GetID();
    EXPECT_EQ(store->GetInt("currentGalleryCapacity"), 3);
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_THROW(gallery.Slot(3), std::out_of_range);
    EXPECT_THROW(gallery.Slot(-1), std::out_of_range);
}

}  // namespace
}  // namespace vellora
