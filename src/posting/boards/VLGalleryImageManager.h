#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "posting/boards/GalleryPanelDesignData.h"

namespace engine {
class Gradient;
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class AvatarDrawer;
class DisplayTime;
class MemeCatalogue;
class OpenMediationSO;
class TravelCatalogue;
class VLGalleryStorageData;

// One card of the upload board. It draws one of the 18 looks from the design data: a countdown bar (likes,
// or gold for the weekly premium reward), a progress bar with an icon (quests, referrals), a text with an
// icon, or a stored post's picture; and hands taps back to the board with its look and number. Init redraws
// it completely; DisableImage hides it until the next Init.
class VLGalleryImageManager : public engine::Component {
public:
    using DisplayType = GalleryPanelDesignData::DisplayType;

    bool debug = false;
    const GalleryPanelDesignData* galleryPanelDesignData = nullptr;
    VLGalleryStorageData* galleryStorage = nullptr;
    MemeCatalogue* memeData = nullptr;
    TravelCatalogue* travelData = nullptr;
    engine::Ref<AvatarDrawer> avatarDressupManager;
    // The quests' collected count and objective, for the quest progress bar; none until quests exist.
    std::function<std::pair<std::int32_t, std::int32_t>()> questProgress;
    // Whether a rewarded video could be shown now (the boost badge of a stored post asks it).
    std::function<bool()> adsReady;
    // The food game's thumbnail, a sprite name.
    std::string foodThumbnailSprite;
    // What a tap does: the board's tap handler, given the look and the tile's number.
    std::function<void(DisplayType, std::int32_t)> clicked;

    engine::Ref<engine::Node> imagePanel;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Gradient> backgroundGradient;
    engine::Ref<engine::Node> GalleryImageHolder;
    engine::Ref<engine::Gradient> GalleryImageBorderGradient;
    engine::Ref<engine::Image> NonAvatarGalleryImage;
    engine::Ref<engine::Node> foodImageGO;
    engine::Ref<engine::Node> decoration;

    engine::Ref<engine::Node> barWithWaitTimerGo;
    engine::Ref<engine::Text> barWithWaitTimerText;
    engine::Ref<DisplayTime> barWithWaitTimerLikesBarDisplayTime;
    engine::Ref<engine::Node> barWithWaitTimerGoldBarGo;
    engine::Ref<engine::Image> barWithWaitTimerGoldBarImage;
    engine::Ref<engine::Node> barWithWaitTimerLikesBarGo;
    engine::Ref<engine::Image> barWithWaitTimerLikesBarImage;

    engine::Ref<engine::Node> barWithTextAndIconGo;
    engine::Ref<engine::Text> barWithTextAndIconText;
    engine::Ref<engine::Image> barWithTextAndIconBarImage;
    engine::Ref<engine::Image> barWithTextAndIconIcon;

    engine::Ref<engine::Node> textWithIconGo;
    engine::Ref<engine::Text> textWithIconText;
    engine::Ref<engine::Image> textWithIconIcon;

    engine::Ref<engine::Node> boostImage;

    // A tile showing the stored post `gsID`, numbered `SI`.
    void Init(DisplayType displayType, std::int32_t gsID, std::int32_t SI, const std::vector<std::string>& info);
    // Draws `displayType`; a countdown look counts down from `startTime` over `totalWaitTimeMs`.
    void Init(DisplayType displayType, std::int32_t SI, const std::vector<std::string>& info, std::uint64_t startTime,
              std::uint64_t totalWaitTimeMs);
    // The look's design text with `info` put in for {0}, {1} … and each backslash-n pair made a line break.
    std::string SetText(const std::vector<std::string>& info) const;
    void SetBarWithTextAndIcon(const std::vector<std::string>& info);
    void SetupTextWithIcon(const std::vector<std::string>& info);
    void SetupGeneralGalleryPanel();
    void DisableImage();
    void ImageClicked();

    DisplayType Look() const { return static_cast<DisplayType>(_displayTypeInt); }
    std::int32_t ScriptIndex() const { return _scriptIndex; }
    std::int32_t GalleryStorageId() const { return _galleryStorageId; }

    // `format` with {0}, {1} … replaced by `info` and backslash-n pairs by line breaks.
    static std::string Format(const std::string& format, const std::vector<std::string>& info);

private:
    void Bars(bool countdown, bool progress, bool textWithIcon);
    void Colour(const engine::Ref<engine::Gradient>& gradient, std::size_t look) const;

    std::int32_t _galleryStorageId = -1;
    std::int32_t _scriptIndex = -1;
    std::int32_t _displayTypeInt = 0;
};

}  // namespace vellora
