/*
 * Fills the record the reward screen draws, either from values handed in or from a stored gallery
 * slot. The fill with a picture sets its own fields and then calls the plain value fill for the
 * text, totals and type. The gallery fill copies the slot's settings first, then uses the stored
 * image type to choose a catalogue and looks the indexes up there. The sprite comes through a
 * callback, so Image may still hold the previous picture when that fill returns.
 */
#include "posting/gallery/VLDisplayImageData.h"

#include <stdexcept>

#include "core/content/AssetManager.h"

namespace vellora {

namespace {

// Looks up an index that may come from a damaged store. Index 7 in a list of 5 throws "Meme genre
// 7 is not in the catalogue". The result refers into `list`, so the list must outlive it.
template <class List>
const auto& At(const List& list, std::int32_t index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is not in the catalogue");
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

void VLDisplayImageData::SetData(const std::string& description, std::uint64_t totalLikes,
                                 std::uint64_t totalComments, const std::vector<std::string>& comments,
                                 std::optional<vellora::RewardType> type, bool ShowTempSprite,
                                 const std::optional<std::vector<std::int32_t>>& dressDetail,
                                 std::int32_t avatarBackgroundID, std::int32_t skinTone) {
    GalleryID = -1;
    Description = description;
    Comments = comments;
    TotalLikes = totalLikes;
    TotalComments = totalComments;
    IsBoosted = false;
    RewardType = type;
    SkinToneInt = skinTone;
    // Without the flag Image is left alone. The fill with a picture relies on this, since it sets
    // Image before it calls here.
    if (ShowTempSprite) Image = GameSpriteHolder;
    // An empty list is not the same as none: an empty list replaces the outfit and sets the
    // background, while none leaves both as they were.
    if (dressDetail) {
        DressDetail = dressDetail;
        AvatarBackgroundID = avatarBackgroundID;
    }
}

void VLDisplayImageData::SetData(const std::string& description, std::uint64_t totalLikes,
                                 std::uint64_t totalComments, const std::vector<std::string>& comments, Sprite image,
                                 std::int32_t imageId, std::optional<vellora::RewardType> type, std::int32_t skinTone,
                                 std::int32_t memeGenreIndex, std::int32_t memeTemplateIndex) {
    // Cleared here because the shared fill, given no dress details, would keep those of the
    // previous post. The background 0 passed along is ignored for the same reason, so
    // AvatarBackgroundID keeps its value.
    DressDetail.reset();
    ImageId = imageId;
    memeGenreID = memeGenreIndex;
    memeTemplateID = memeTemplateIndex;
    Image = std::move(image);
    SetData(description, totalLikes, totalComments, comments, type, false, std::nullopt, 0, skinTone);
}

void VLDisplayImageData::SetData(int galleryId) {
    if (!galleryStorage) throw std::logic_error("The display record has no gallery store to fill from");
    // Slot throws for an id outside the store. Like the check above, this happens before the first
    // assignment, so a failure here leaves the record untouched.
    const VLGalleryStorageData::ImageData stored = galleryStorage->Slot(galleryId);
    GalleryID = galleryId;
    Description = stored.description();
    TotalLikes = stored.totalLikes();
    TotalComments = stored.totalComments();
    Comments = stored.comments();
    ImageId = stored.imageID();
    memeGenreID = stored.memeGenreID();
    memeTemplateID = stored.memeTemplateID();
    IsBoosted = stored.isBoosted();
    RewardType = stored.RewardType();
    DressDetail = stored.DressDetails();
    AvatarBackgroundID = stored.AvatarBackgroundID();
    SkinToneInt = stored.AvatarSkinTone();

    const std::int32_t imageType = stored.imageType();
    // The raw number is kept beside the cast: a stored 9 matches no case, drops out of the switch
    // and is named in the exception at the end.
    switch (static_cast<GalleryImageType>(imageType)) {
    case GalleryImageType::Timed: {
        if (!memeData) throw std::out_of_range("No meme catalogue to draw gallery post " + std::to_string(galleryId));
        const auto& topic = At(memeData->All_Memes(), memeGenreID, "Meme genre");
        const auto& image = At(topic.listSubImages, memeTemplateID, "Meme template");
        // The genre picks the topic and the template picks the picture within it, so genre 2 with
        // template 5 gets the cache key "m|2|5".
        FetchPicture("m|" + std::to_string(memeGenreID) + "|" + std::to_string(memeTemplateID), image.TempleteImages);
        return;
    }
    case GalleryImageType::Shop: {
        if (!travelData) throw std::out_of_range("No travel catalogue to draw gallery post " + std::to_string(galleryId));
        // A travel post keeps its country in memeGenreID and its place in ImageId. The "t|" prefix
        // keeps country 2, place 5 apart from the meme "m|2|5".
        const auto& city = At(travelData->AllCities(), memeGenreID, "Travel country");
        const auto& place = At(city.Place, ImageId, "Travel place");
        FetchPicture("t|" + std::to_string(memeGenreID) + "|" + std::to_string(ImageId), place.PlaceIcon);
        return;
    }
    case GalleryImageType::Quest:
    case GalleryImageType::General:
        return;
    }
    throw std::out_of_range("imageType " + std::to_string(imageType) + " of gallery post " + std::to_string(galleryId) +
                            " is no image type");
}

void VLDisplayImageData::FetchPicture(const std::string& key, const platform::PackReference& reference) {
    // The callback may run after this method has returned, so it tests its reference to the record
    // before it touches Image.
    engine::Ref<VLDisplayImageData> self(this);
    AssetManager::Instance().GetSprite(key, reference, [self](const std::shared_ptr<const platform::Sprite>& sprite) {
        if (self) self->Image = sprite;
    });
}

}  // namespace vellora
