#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progression/rewards/RewardType.h"

namespace vellora {

// What kind of picture a stored post has, kept as its number: a meme (Timed), a food table (Quest), a dress-up
// outfit (General) or a travel place (Shop).
enum class GalleryImageType : std::int32_t { Timed = 0, Quest = 1, General = 2, Shop = 3 };

// A handle on one slot of the gallery store: each property reads or writes the slot's stored setting, the
// property's key name followed directly by the slot id ("galleryTotalLikes3"). A key never written reads as
// its default. The best-shot cards read the same keys.
class GalleryImageData {
public:
    using ImageType = GalleryImageType;

    explicit GalleryImageData(int slot) : id(slot) {}

    int id;

    std::string description() const;
    void description(const std::string& value) const;
    std::uint64_t totalLikes() const;
    void totalLikes(std::uint64_t value) const;
    std::uint64_t totalComments() const;
    void totalComments(std::uint64_t value) const;
    std::vector<std::string> comments() const;
    void comments(const std::vector<std::string>& value) const;
    // The stored number as it stands: a damaged store may hold a number that is no image type.
    std::int32_t imageType() const;
    void imageType(ImageType value) const;
    // The travel place (Shop); for a meme (Timed), -1 marks a missing picture.
    std::int32_t imageID() const;
    void imageID(std::int32_t value) const;
    // The meme genre (Timed) or the travel country (Shop).
    std::int32_t memeGenreID() const;
    void memeGenreID(std::int32_t value) const;
    std::int32_t memeTemplateID() const;
    void memeTemplateID(std::int32_t value) const;
    // Only a stored 1 is boosted.
    bool isBoosted() const;
    void isBoosted(bool value) const;
    std::int32_t CreditRewarded() const;
    void CreditRewarded(std::int32_t value) const;
    std::int32_t FollowersRewarded() const;
    void FollowersRewarded(std::int32_t value) const;
    std::int32_t PremiumRewarded() const;
    void PremiumRewarded(std::int32_t value) const;
    // The stored number as it stands (MemeV0 when absent); callers check it is a post reward before paying by it.
    vellora::RewardType RewardType() const;
    void RewardType(vellora::RewardType value) const;
    std::vector<std::int32_t> DressDetails() const;
    void DressDetails(const std::vector<std::int32_t>& value) const;
    std::int32_t AvatarBackgroundID() const;
    void AvatarBackgroundID(std::int32_t value) const;
    std::int32_t AvatarSkinTone() const;
    void AvatarSkinTone(std::int32_t value) const;

private:
    std::string Key(const char* name) const;
};

}  // namespace vellora
