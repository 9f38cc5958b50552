/*
 * Turns a look and its info strings into the visible state of one tile's nodes. Both Init
 * overloads end in the longer one, which records the look, resets the shared nodes, fills the bar
 * or text that belongs to the look and finally has SetupGeneralGalleryPanel draw or hide the
 * post's picture. The helpers take no look of their own but read _displayTypeInt, and the picture
 * step reads _galleryStorageId, so both fields must be settled before those run. Every look except
 * General sets the storage id to -1, and that is what keeps the picture hidden.
 */
#include "posting/boards/VLGalleryImageManager.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "core/save/VLPlayerData.h"
#include "core/time/DisplayTime.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "posting/gallery/VLGalleryStorageData.h"
#include "wardrobe/contracts/AvatarDrawer.h"

namespace vellora {

namespace {

using Look = GalleryPanelDesignData::DisplayType;
using ImageType = GalleryImageType;

// Positions in the design data's backgroundGradient array, which the looks index as well; Colour
// therefore accepts either a look or one of these borders.
constexpr std::size_t MemeBorder = 10;
constexpr std::size_t TravelBorder = 14;

// The sign is tested before the cast, so an id of -1 is refused as negative instead of becoming a
// huge unsigned number. With a size of 3, indices 0 to 2 pass and 3 fails; a size of 0 refuses
// every index.
bool Within(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

void Active(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// Works in one pass from left to right and never rescans what it has inserted, so braces inside an
// info string stay as they are. For example, "{1} of {0}" with the strings "5" and "2" gives "2 of
// 5".
std::string VLGalleryImageManager::Format(const std::string& format, const std::vector<std::string>& info) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Matches two separate characters, a backslash and an n, and skips the second one. The
        // length test comes first so that a backslash at the very end is copied as plain text.
        if (c == '\\' && i + 1 < format.size() && format[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        if (c == '{') {
            // A brace that is never closed yields an empty number, as "{}" does. Both then fall
            // through to the plain copy below, and so does a non-numeric name such as "{name}", so
            // the text keeps its braces.
            const std::size_t close = format.find('}', i);
            const std::string number = close == std::string::npos ? "" : format.substr(i + 1, close - i - 1);
            if (!number.empty() && std::all_of(number.begin(), number.end(), [](char d) { return d >= '0' && d <= '9'; })) {
                const std::size_t index = std::stoul(number);
                // A placeholder without its text shows nothing rather than the braces.
                if (index < info.size()) out += info[index];
                // Moves to the closing brace; the loop's own increment then steps past it.
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void VLGalleryImageManager::Init(DisplayType displayType, std::int32_t gsID, std::int32_t SI,
                                 const std::vector<std::string>& info) {
    // The post id has to be stored before delegating, because the other overload draws the picture
    // before it returns. The zeros passed as times mean that a countdown look started through this
    // overload logs the zero-time error.
    _galleryStorageId = gsID;
    _scriptIndex = SI;
    Init(displayType, SI, info, 0, 0);
}

void VLGalleryImageManager::Init(DisplayType displayType, std::int32_t SI, const std::vector<std::string>& info,
                                 std::uint64_t startTime, std::uint64_t totalWaitTimeMs) {
    _scriptIndex = SI;
    // Stored ahead of the switch because SetText and the icon lookups find their design entry
    // through this field, not through a parameter.
    _displayTypeInt = static_cast<std::int32_t>(displayType);
    // Defaults for a tile that may have shown another look before. The General case switches the
    // decoration and gradient off again, and only the picture step can bring the boost badge back.
    Active(imagePanel, true);
    Active(boostImage, false);
    Active(decoration, true);
    if (backgroundGradient) backgroundGradient->SetEnabled(true);
    const auto look = static_cast<std::size_t>(_displayTypeInt);
    // A look outside the design tables stops here, before it can be used as an index. The panel is
    // already visible by then, but no bar, colour or picture is updated.
    if (_displayTypeInt < 0 || look >= GalleryPanelDesignData::LookCount) return;

    switch (displayType) {
        case Look::EventInProgress:
        case Look::QuestNotReady:
        case Look::TimeNotReady:
        case Look::WeeklyVerifiedRewardNotReady:
        case Look::WeeklyRandomPremiumRewardNotReady: {
            _galleryStorageId = -1;
            Bars(true, false, false);
            if (barWithWaitTimerText) barWithWaitTimerText->SetText(SetText(info));
            // Zero times are only reported; the bar is still set up with them below.
            if (startTime == 0 || totalWaitTimeMs == 0) {
                engine::Log::Error("Start and Wait Time Zero for Gallery Image Manager");
            }
            const bool gold = displayType == Look::WeeklyRandomPremiumRewardNotReady;
            Active(barWithWaitTimerGoldBarGo, gold);
            Active(barWithWaitTimerLikesBarGo, !gold);
            const engine::Ref<engine::Image>& fill = gold ? barWithWaitTimerGoldBarImage : barWithWaitTimerLikesBarImage;
            // One DisplayTime drives both bars. The fill image passed in decides which one moves,
            // so the gold look also goes through the field named after likes.
            if (barWithWaitTimerLikesBarDisplayTime) barWithWaitTimerLikesBarDisplayTime->SetupTime(startTime, totalWaitTimeMs, fill);
            break;
        }
        case Look::QuestInProgress: {
            _galleryStorageId = -1;
            SetBarWithTextAndIcon(info);
            // Without a progress source the pair is 0 and 0, which leaves the bar empty. With one,
            // 3 collected of 12 fills 0.25, and 15 of 12 is held at 1.
            const auto [collected, objective] = questProgress ? questProgress() : std::pair<std::int32_t, std::int32_t>{0, 0};
            // No objective yet fills nothing rather than dividing by it.
            const float fill = objective > 0 ? std::clamp(static_cast<float>(collected) / static_cast<float>(objective), 0.0f, 1.0f) : 0.0f;
            if (barWithTextAndIconBarImage) barWithTextAndIconBarImage->SetFillAmount(fill);
            break;
        }
        // The one case that leaves _galleryStorageId alone, so the id stored by the first overload
        // reaches the picture step.
        case Look::General:
            Active(decoration, false);
            if (backgroundGradient) backgroundGradient->SetEnabled(false);
            break;
        case Look::ReferralPanel:
            _galleryStorageId = -1;
            SetBarWithTextAndIcon(info);
            break;
        default:
            _galleryStorageId = -1;
            SetupTextWithIcon(info);
            break;
    }
    Colour(backgroundGradient, look);
    // Goes last because it depends on the storage id that the switch has just settled.
    SetupGeneralGalleryPanel();
}

// Builds and returns the text without touching any node; the callers assign it. A negative look
// needs no test of its own, since the cast makes it larger than LookCount.
std::string VLGalleryImageManager::SetText(const std::vector<std::string>& info) const {
    const auto look = static_cast<std::size_t>(_displayTypeInt);
    if (!galleryPanelDesignData || look >= GalleryPanelDesignData::LookCount) return Format("", info);
    return Format(galleryPanelDesignData->text[look], info);
}

// Writes all three groups on each call, so that showing one also hides whichever the previous look
// used.
void VLGalleryImageManager::Bars(bool countdown, bool progress, bool textWithIcon) {
    Active(barWithWaitTimerGo, countdown);
    Active(barWithTextAndIconGo, progress);
    Active(textWithIconGo, textWithIcon);
}

// The icon is taken by the stored look without a range check here, so _displayTypeInt must already
// be below LookCount, as Init ensures before calling.
void VLGalleryImageManager::SetBarWithTextAndIcon(const std::vector<std::string>& info) {
    Bars(false, true, false);
    if (barWithTextAndIconText) barWithTextAndIconText->SetText(SetText(info));
    if (barWithTextAndIconIcon && galleryPanelDesignData) {
        barWithTextAndIconIcon->SetSprite(galleryPanelDesignData->icon[static_cast<std::size_t>(_displayTypeInt)]);
    }
}

void VLGalleryImageManager::SetupTextWithIcon(const std::vector<std::string>& info) {
    Bars(false, false, true);
    if (textWithIconText) textWithIconText->SetText(SetText(info));
    if (textWithIconIcon && galleryPanelDesignData) {
        textWithIconIcon->SetSprite(galleryPanelDesignData->icon[static_cast<std::size_t>(_displayTypeInt)]);
    }
}

void VLGalleryImageManager::Colour(const engine::Ref<engine::Gradient>& gradient, std::size_t look) const {
    if (gradient && galleryPanelDesignData) gradient->SetColors(galleryPanelDesignData->backgroundGradient[look]);
}

void VLGalleryImageManager::SetupGeneralGalleryPanel() {
    // -1 is the agreed mark for a tile without a post, so it hides the holder quietly, while other
    // ids that do not fit the list are logged.
    if (_galleryStorageId == -1) {
        Active(GalleryImageHolder, false);
        return;
    }
    // Only a post the store holds is drawn: an id past its list would read another slot's keys, or none.
    if (!galleryStorage || !Within(_galleryStorageId, galleryStorage->galleryList.size())) {
        engine::Log::Error("Gallery tile " + std::to_string(_scriptIndex) + ": the gallery holds no post " +
                           std::to_string(_galleryStorageId));
        Active(GalleryImageHolder, false);
        return;
    }
    Active(GalleryImageHolder, true);
    const GalleryImageData& entry = galleryStorage->galleryList[static_cast<std::size_t>(_galleryStorageId)];
    // The badge needs a post that is not boosted yet and an adsReady handler that answers true.
    // The order of the tests means the handler is not asked for a boosted post.
    Active(boostImage, !entry.isBoosted() && adsReady && adsReady());
    engine::Image* picture = NonAvatarGalleryImage.Get();
    const auto showPicture = [picture](bool on) {
        if (picture) picture->GetNode().SetActive(on);
    };
    const auto avatar = [this](bool on) {
        if (avatarDressupManager) avatarDressupManager->GetNode().SetActive(on);
    };
    // The sprite is delivered through a callback that holds the raw picture pointer, which is why
    // the callback is wrapped in a Guard tied to that picture. A null sprite sets an empty art
    // file instead of being dereferenced.
    const auto load = [this, picture](const std::string& key, const platform::PackReference& reference) {
        if (!picture) return;
        AssetManager::Instance().GetSprite(key, reference,
                                           engine::Guard(*picture, [picture](const std::shared_ptr<const platform::Sprite>& sprite) {
                                               picture->SetArtFile(sprite ? sprite->file : std::string());
                                           }));
    };
    // The type names do not say what is drawn: Timed is a meme, Quest the food thumbnail, General
    // the dressed avatar and Shop a travel place. The cases with a known type show either the
    // avatar or the picture and hide the other.
    switch (static_cast<ImageType>(entry.imageType())) {
        case ImageType::Timed: {
            Colour(GalleryImageBorderGradient, MemeBorder);
            avatar(false);
            showPicture(true);
            const std::int32_t genre = entry.memeGenreID();
            const std::int32_t templ = entry.memeTemplateID();
            if (entry.imageID() == -1) {
                engine::Log::Error("Gallery ImageID -1");
                break;
            }
            // The order matters: the template check indexes the meme list by genre, so the
            // catalogue and the genre must have passed first.
            if (!memeData || !Within(genre, memeData->All_Memes().size()) ||
                !Within(templ, memeData->All_Memes()[static_cast<std::size_t>(genre)].listSubImages.size())) {
                engine::Log::Error("Gallery tile: no meme template " + std::to_string(genre) + "|" + std::to_string(templ));
                break;
            }
            // Genre 2 with template 5 is requested under the key "m|2|5"; the travel case uses the
            // prefix "t", which keeps equal numbers from the two catalogues apart.
            load("m|" + std::to_string(genre) + "|" + std::to_string(templ),
                 memeData->All_Memes()[static_cast<std::size_t>(genre)].listSubImages[static_cast<std::size_t>(templ)].TempleteImages);
            break;
        }
        case ImageType::Quest:
            avatar(false);
            showPicture(true);
            if (picture) picture->SetSprite(foodThumbnailSprite);
            break;
        case ImageType::General:
            Colour(GalleryImageBorderGradient, MemeBorder);
            showPicture(false);
            avatar(true);
            if (avatarDressupManager) {
                // The gender comes from the player's data, while the clothes, background and skin
                // tone come from the stored entry.
                const auto gender = VLPlayerData::gender();
                if (avatarDressupManager->IsLive()) {
                    avatarDressupManager->ScaleAvatar(gender);
                } else {
                    avatarDressupManager->ScaleAvatarFunc(gender);
                }
                avatarDressupManager->SetAvatar(gender, entry.DressDetails(), entry.AvatarBackgroundID(), entry.AvatarSkinTone());
            }
            break;
        case ImageType::Shop: {
            Colour(GalleryImageBorderGradient, TravelBorder);
            avatar(false);
            showPicture(true);
            // Travel posts reuse the meme genre field for the country and the image id for the
            // place, so 3 and 1 stand for the second place of the fourth country.
            const std::int32_t country = entry.memeGenreID();
            const std::int32_t place = entry.imageID();
            if (!travelData || !Within(country, travelData->AllCities().size()) ||
                !Within(place, travelData->AllCities()[static_cast<std::size_t>(country)].Place.size())) {
                engine::Log::Error("Gallery tile: no travel place " + std::to_string(country) + "|" + std::to_string(place));
                break;
            }
            load("t|" + std::to_string(country) + "|" + std::to_string(place),
                 travelData->AllCities()[static_cast<std::size_t>(country)].Place[static_cast<std::size_t>(place)].PlaceIcon);
            break;
        }
        default: break;  // an image type outside the four leaves the picture empty
    }
}

// Only the panel is switched off; the look, number and storage id keep their last values.
void VLGalleryImageManager::DisableImage() { Active(imagePanel, false); }

void VLGalleryImageManager::ImageClicked() {
    if (debug) engine::Log::Debug("Display Type: " + GalleryPanelDesignData::Name(Look()));
    // Passes on the values of the latest Init; a tap on a tile without a handler does nothing.
    if (clicked) clicked(Look(), _scriptIndex);
}

}  // namespace vellora
