/*
 * Keeps one gallery post in the settings store as a set of separate entries, one per property. A
 * getter builds its key through Key and reads the store anew, and a setter writes straight
 * through, so two handles with the same id see the same post. The setters can be const because
 * they change the store and not the handle. Text and 32-bit numbers go to the current settings
 * store, the 64-bit totals through UInt64Settings and the lists through ArraySettings.
 */
#include "posting/gallery/GalleryImageData.h"

#include "core/util/ArraySettings.h"
#include "core/util/UInt64Settings.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {
platform::SettingsStore& Store() { return platform::Settings::Current(); }
}  // namespace

// Nothing separates name and id, so a property name must not end in a digit: "x1" in slot 2 and
// "x" in slot 12 would share the key "x12". The id is not range-checked here.
std::string GalleryImageData::Key(const char* name) const { return name + std::to_string(id); }

std::string GalleryImageData::description() const { return Store().GetString(Key("galleryDescription")); }
void GalleryImageData::description(const std::string& value) const {
    Store().SetString(Key("galleryDescription"), value);
}

std::uint64_t GalleryImageData::totalLikes() const { return UInt64Settings::Get(Key("galleryTotalLikes")); }
void GalleryImageData::totalLikes(std::uint64_t value) const { UInt64Settings::Set(Key("galleryTotalLikes"), value); }

std::uint64_t GalleryImageData::totalComments() const { return UInt64Settings::Get(Key("galleryTotalComments")); }
void GalleryImageData::totalComments(std::uint64_t value) const {
    UInt64Settings::Set(Key("galleryTotalComments"), value);
}

std::vector<std::string> GalleryImageData::comments() const {
    return ArraySettings::GetStringArray(Key("galleryCommentsArray"));
}
// A write replaces the whole list; to add one comment, read the list, append to it and write it
// back.
void GalleryImageData::comments(const std::vector<std::string>& value) const {
    ArraySettings::SetStringArray(Key("galleryCommentsArray"), value);
}

std::int32_t GalleryImageData::imageType() const { return Store().GetInt(Key("galleryImageType")); }
void GalleryImageData::imageType(ImageType value) const {
    // The enum's number is what is saved, so renumbering GalleryImageType would change the meaning
    // of posts already stored.
    Store().SetInt(Key("galleryImageType"), static_cast<std::int32_t>(value));
}

std::int32_t GalleryImageData::imageID() const { return Store().GetInt(Key("galleryImageID")); }
void GalleryImageData::imageID(std::int32_t value) const { Store().SetInt(Key("galleryImageID"), value); }

// The key text differs from the property name here and for the template below. Posts already saved
// are found by the key text, so renaming the property must leave it alone.
std::int32_t GalleryImageData::memeGenreID() const { return Store().GetInt(Key("galleryMemeImageGenre")); }
void GalleryImageData::memeGenreID(std::int32_t value) const { Store().SetInt(Key("galleryMemeImageGenre"), value); }

std::int32_t GalleryImageData::memeTemplateID() const { return Store().GetInt(Key("galleryMemeImageTemp")); }
void GalleryImageData::memeTemplateID(std::int32_t value) const { Store().SetInt(Key("galleryMemeImageTemp"), value); }

bool GalleryImageData::isBoosted() const { return Store().GetInt(Key("galleryIsBoosted")) == 1; }
void GalleryImageData::isBoosted(bool value) const { Store().SetInt(Key("galleryIsBoosted"), value ? 1 : 0); }

std::int32_t GalleryImageData::CreditRewarded() const { return Store().GetInt(Key("galleryCreditRewarded")); }
void GalleryImageData::CreditRewarded(std::int32_t value) const { Store().SetInt(Key("galleryCreditRewarded"), value); }

std::int32_t GalleryImageData::FollowersRewarded() const { return Store().GetInt(Key("galleryFollowersRewarded")); }
void GalleryImageData::FollowersRewarded(std::int32_t value) const {
    Store().SetInt(Key("galleryFollowersRewarded"), value);
}

std::int32_t GalleryImageData::PremiumRewarded() const { return Store().GetInt(Key("galleryPremiumRewarded")); }
void GalleryImageData::PremiumRewarded(std::int32_t value) const { Store().SetInt(Key("galleryPremiumRewarded"), value); }

RewardType GalleryImageData::RewardType() const {
    // Inside the class the plain name RewardType means this method, hence the qualified type. The
    // cast checks nothing, so the result may match no enumerator.
    return static_cast<vellora::RewardType>(Store().GetInt(Key("galleryRewardType")));
}
void GalleryImageData::RewardType(vellora::RewardType value) const {
    Store().SetInt(Key("galleryRewardType"), static_cast<std::int32_t>(value));
}

std::vector<std::int32_t> GalleryImageData::DressDetails() const {
    return ArraySettings::GetIntArray(Key("galleryDressDetails"));
}
void GalleryImageData::DressDetails(const std::vector<std::int32_t>& value) const {
    ArraySettings::SetIntArray(Key("galleryDressDetails"), value);
}

std::int32_t GalleryImageData::AvatarBackgroundID() const { return Store().GetInt(Key("galleryAvatarBackgroundID")); }
void GalleryImageData::AvatarBackgroundID(std::int32_t value) const {
    Store().SetInt(Key("galleryAvatarBackgroundID"), value);
}

std::int32_t GalleryImageData::AvatarSkinTone() const { return Store().GetInt(Key("galleryAvatarSkinTone")); }
void GalleryImageData::AvatarSkinTone(std::int32_t value) const { Store().SetInt(Key("galleryAvatarSkinTone"), value); }

}  // namespace vellora
