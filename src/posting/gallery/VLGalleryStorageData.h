#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "posting/gallery/GalleryImageData.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

// The player's finished posts kept on the device: MaximumCapacity slots of stored settings, used as a ring that
// fills slots 0, 1, … and then overwrites the oldest post. Two stored counters say how far it is filled
// ("currentGalleryCapacity") and, once full, which slot goes next ("currentGalleryCycle"). A slot at or above
// the capacity holds no post, whatever its keys say.
//
// The counters come from the device's store and are checked where they are read: a capacity outside 0 to
// MaximumCapacity or a cycle outside the slots (a damaged store, another build's capacity) is logged once and
// stored again as the nearest sound value, so every slot id handed out lies inside the ring.
class VLGalleryStorageData : public engine::Object {
public:
    using ImageData = GalleryImageData;
    using ImageType = GalleryImageType;

    static constexpr const char* DataFile = "gallery/VLGalleryStorageData.json";

    // What one post brings into the store. `imageGenre` and `imageTemp` left out keep the slot's values.
    struct Post {
        std::string description;
        std::uint64_t totalLikes = 0;
        std::uint64_t totalComments = 0;
        std::vector<std::string> comments;
        ImageType imageType = ImageType::Timed;
        std::int32_t imageID = 0;
        std::optional<std::int32_t> imageGenre;
        std::optional<std::int32_t> imageTemp;
        bool isBoosted = false;
        std::int32_t creditValue = 0;
        std::int32_t followerValue = 0;
        std::optional<vellora::RewardType> type;
        std::int32_t premiumValue = 0;
        std::vector<std::int32_t> dressDetail;
        std::int32_t avatarBackgroundID = 0;
        std::int32_t skinToneInt = 0;
    };

    // The number of slots: 1 or more.
    int MaximumCapacity = 1;
    // The stored posts, oldest first, as CreateGalleryList last built them.
    std::vector<ImageData> galleryList;

    int currentCapacity() const;
    void currentCapacity(int value) const;
    int currentGalleryCycle() const;
    void currentGalleryCycle(int value) const;

    // The slot for the next post, advancing the counters: the next unused slot while there is one, then the
    // oldest post's.
    int GetID() const;
    // Rebuilds galleryList from the counters, oldest post first.
    void CreateGalleryList();
    // Stores `post` in the slot GetID gives; returns that slot.
    int AddToGallery(const Post& post) const;
    // Rewrites the post in slot `galleryId` without moving the counters; false (logged) for a slot outside the
    // ring.
    bool ReplaceGalleryImage(int galleryId, const Post& post) const;
    // Empties the store: both counters 0 and every slot's keys at their defaults, but its background id.
    void Reset();

    // A handle on slot `galleryId`; std::out_of_range for a slot outside the ring.
    ImageData Slot(int galleryId) const;

    // Reads the ring's size from `file` ({"MaximumCapacity": N}, N at least 1). Throws DataError.
    static VLGalleryStorageData Load(const std::filesystem::path& file);

private:
    static void Write(const ImageData& slot, const Post& post);
};

}  // namespace vellora
