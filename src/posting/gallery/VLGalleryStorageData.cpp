/*
 * Hands out gallery slots and writes posts into them. Two counters in the settings drive this: the
 * capacity says how many slots are in use, and the cycle says which slot is overwritten next once
 * all are. AddToGallery takes a slot number from GetID and writes the post there, while
 * CreateGalleryList walks the used slots from the cycle onwards, so the oldest post comes first.
 * MaximumCapacity, read by Load, bounds both counters.
 */
#include "posting/gallery/VLGalleryStorageData.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataFile.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {
// These two keys carry no slot id, as one pair serves the whole gallery.
constexpr const char* CapacityKey = "currentGalleryCapacity";
constexpr const char* CycleKey = "currentGalleryCycle";
}  // namespace

int VLGalleryStorageData::currentCapacity() const {
    const int stored = platform::Settings::Current().GetInt(CapacityKey);
    // With a maximum of 20, a stored 25 becomes 20 and a stored -3 becomes 0. The corrected value
    // is written back, so the next read finds it in range. std::clamp needs MaximumCapacity to be
    // at least 0.
    const int sound = std::clamp(stored, 0, MaximumCapacity);
    if (sound != stored) {
        engine::Log::Error("The gallery's stored capacity " + std::to_string(stored) + " lies outside 0 to " +
                           std::to_string(MaximumCapacity) + "; it is set to " + std::to_string(sound));
        currentCapacity(sound);
    }
    return sound;
}

void VLGalleryStorageData::currentCapacity(int value) const { platform::Settings::Current().SetInt(CapacityKey, value); }

int VLGalleryStorageData::currentGalleryCycle() const {
    const int stored = platform::Settings::Current().GetInt(CycleKey);
    // MaximumCapacity itself is the ordinary end of a round, which GetID wraps.
    if (stored < 0 || stored > MaximumCapacity) {
        engine::Log::Error("The gallery's stored cycle " + std::to_string(stored) + " lies outside its " +
                           std::to_string(MaximumCapacity) + " slots; it starts again at 0");
        // An impossible cycle says nothing about which post is oldest, so it restarts at 0 instead
        // of being clamped to the nearest bound.
        currentGalleryCycle(0);
        return 0;
    }
    return stored;
}

void VLGalleryStorageData::currentGalleryCycle(int value) const { platform::Settings::Current().SetInt(CycleKey, value); }

// Each call uses up a slot, so call it only when a post is about to be written. With a maximum of
// 3 the calls return 0, 1, 2 while the gallery fills, then 0, 1, 2 again as old posts are
// overwritten.
int VLGalleryStorageData::GetID() const {
    const int capacity = currentCapacity();
    if (capacity < MaximumCapacity) {
        currentCapacity(capacity + 1);
        // Slots count from 0, so the old capacity is the number of the first free slot.
        return capacity;
    }
    int cycle = currentGalleryCycle();
    // The stored cycle is one past the last slot handed out, so after slot 2 of 3 it reads 3 and
    // wraps here.
    if (cycle >= MaximumCapacity) cycle = 0;
    currentGalleryCycle(cycle + 1);
    return cycle;
}

void VLGalleryStorageData::CreateGalleryList() {
    galleryList.clear();
    const int capacity = currentCapacity();
    int slot = currentGalleryCycle();
    for (int i = 0; i < capacity; ++i) {
        // Testing before use also covers a cycle that starts at the capacity. With 5 slots and a
        // cycle of 2 the order is 2, 3, 4, 0, 1.
        if (slot >= capacity) slot = 0;
        galleryList.emplace_back(slot);
        ++slot;
    }
}

int VLGalleryStorageData::AddToGallery(const Post& post) const {
    const int id = GetID();
    Write(ImageData(id), post);
    return id;
}

// Overwrites a slot in place without moving either counter, so the order of the gallery stays the
// same. A bad id is logged and refused here, whereas Slot throws.
bool VLGalleryStorageData::ReplaceGalleryImage(int galleryId, const Post& post) const {
    if (galleryId < 0 || galleryId >= MaximumCapacity) {
        engine::Log::Error("No gallery slot " + std::to_string(galleryId) + " to replace");
        return false;
    }
    Post kept = post;
    // Write skips an empty genre or template, so clearing them in the copy makes the slot keep the
    // ones it has.
    kept.imageGenre.reset();
    kept.imageTemp.reset();
    Write(ImageData(galleryId), kept);
    return true;
}

void VLGalleryStorageData::Reset() {
    galleryList.clear();
    currentGalleryCycle(0);
    currentCapacity(0);
    // Runs to the maximum and not to the capacity, which has just been set to 0.
    for (int id = 0; id < MaximumCapacity; ++id) {
        const ImageData slot(id);
        slot.description("");
        slot.totalLikes(0);
        slot.totalComments(0);
        slot.comments({});
        slot.imageType(ImageType::Timed);
        slot.imageID(0);
        slot.memeGenreID(0);
        slot.memeTemplateID(0);
        slot.CreditRewarded(0);
        slot.FollowersRewarded(0);
        slot.PremiumRewarded(0);
        slot.AvatarSkinTone(0);
        slot.RewardType(RewardType::MemeV0);
        slot.isBoosted(false);
        slot.DressDetails({});
    }
}

// Accepts a slot that no post has used yet; its unwritten settings then read as their defaults.
VLGalleryStorageData::ImageData VLGalleryStorageData::Slot(int galleryId) const {
    if (galleryId < 0 || galleryId >= MaximumCapacity) {
        throw std::out_of_range("galleryId " + std::to_string(galleryId) + " is not one of the " +
                                std::to_string(MaximumCapacity) + " gallery slots");
    }
    return ImageData(galleryId);
}

void VLGalleryStorageData::Write(const ImageData& slot, const Post& post) {
    slot.description(post.description);
    slot.totalLikes(post.totalLikes);
    slot.totalComments(post.totalComments);
    slot.comments(post.comments);
    slot.imageType(post.imageType);
    slot.imageID(post.imageID);
    // An absent genre or template leaves the slot's stored value in place, which
    // ReplaceGalleryImage depends on.
    if (post.imageGenre) slot.memeGenreID(*post.imageGenre);
    if (post.imageTemp) slot.memeTemplateID(*post.imageTemp);
    slot.isBoosted(post.isBoosted);
    slot.CreditRewarded(post.creditValue);
    slot.FollowersRewarded(post.followerValue);
    slot.PremiumRewarded(post.premiumValue);
    // A post without a reward type keeps the slot's.
    if (post.type) slot.RewardType(*post.type);
    slot.DressDetails(post.dressDetail);
    slot.AvatarBackgroundID(post.avatarBackgroundID);
    slot.AvatarSkinTone(post.skinToneInt);
}

VLGalleryStorageData VLGalleryStorageData::Load(const std::filesystem::path& file) {
    VLGalleryStorageData data;
    // Only the maximum comes from the file. The counters and posts stay in the settings, and
    // galleryList is not built until CreateGalleryList is called.
    data.MaximumCapacity = DataFile::Load(file, [](DataReader& root) { return root.Int("MaximumCapacity", 1); });
    return data;
}

}  // namespace vellora
