#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "platform/contentpacks/Sprite.h"
#include "posting/gallery/VLGalleryStorageData.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

// The post on the reward screen: picture, caption, totals, comments, reward type, boost flag and the dress-up
// details. One record serves the whole run; each fill overwrites the fields it names and keeps the others.
class VLDisplayImageData : public engine::Object {
public:
    using Sprite = std::shared_ptr<const platform::Sprite>;

    // The catalogues the meme and travel pictures come from, and the store a gallery fill reads.
    engine::Ref<MemeCatalogue> memeData;
    engine::Ref<TravelCatalogue> travelData;
    engine::Ref<VLGalleryStorageData> galleryStorage;
    // The placeholder picture, for a fill that asks for it and for a post picture that cannot be loaded.
    Sprite GameSpriteHolder;

    // The gallery post shown; -1 when the record does not come from the gallery.
    std::int32_t GalleryID = -1;
    // The meme within its template, or the travel place.
    std::int32_t ImageId = 0;
    // The meme topic, or the travel country.
    std::int32_t memeGenreID = 0;
    std::int32_t memeTemplateID = 0;
    std::string Description;
    std::uint64_t TotalLikes = 0;
    std::uint64_t TotalComments = 0;
    std::vector<std::string> Comments;
    Sprite Image;
    engine::Color TagColor;
    std::optional<vellora::RewardType> RewardType;
    bool IsBoosted = false;
    // The worn item ids of a dress-up post; none after a meme or travel fill.
    std::optional<std::vector<std::int32_t>> DressDetail = std::vector<std::int32_t>{};
    std::int32_t AvatarBackgroundID = 0;
    std::int32_t SkinToneInt = 0;
    std::string foodPostData;

    // A post that is not from the gallery. `ShowTempSprite` puts the placeholder up as its picture; the dress
    // details and background change only when `dressDetail` is given.
    void SetData(const std::string& description, std::uint64_t totalLikes, std::uint64_t totalComments,
                 const std::vector<std::string>& comments, std::optional<vellora::RewardType> type, bool ShowTempSprite,
                 const std::optional<std::vector<std::int32_t>>& dressDetail, std::int32_t avatarBackgroundID,
                 std::int32_t skinTone);
    // A meme or travel post with its picture (travel: the country as the genre, template 0); its dress details
    // are cleared to none.
    void SetData(const std::string& description, std::uint64_t totalLikes, std::uint64_t totalComments,
                 const std::vector<std::string>& comments, Sprite image, std::int32_t imageId,
                 std::optional<vellora::RewardType> type, std::int32_t skinTone, std::int32_t memeGenreIndex,
                 std::int32_t memeTemplateIndex);
    // The stored gallery post `galleryId`; a meme or travel picture is fetched through the sprite cache and
    // set when it arrives, food and dress-up posts keep the picture there is. std::out_of_range for a slot
    // outside the store, a stored image type outside the four, or a meme or travel post whose indexes lie
    // outside the catalogue (fields are filled by then; the picture stays).
    void SetData(int galleryId);

private:
    void FetchPicture(const std::string& key, const platform::PackReference& reference);
};

}  // namespace vellora
