#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/contracts/FoodGameResult.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "posting/comments/DressDescriptions_Container.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/records/TaggedUser.h"
#include "posting/records/UserPostType.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/Tutorial.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/drawer/TaggedPlayerBadgeController.h"
#include "wardrobe/contracts/AvatarDrawer.h"
#include "wardrobe/contracts/CurrentStory.h"

namespace engine {
class Node;
}

namespace vellora {

// The compose panel (view "UploadImagePanel"), the last screen of every mini-game: it shows the finished
// picture, offers prewritten captions through the comment drawer, lets the player tag friends, and on upload
// hands the caption and the tags to the mini-game's state and queues the post. A game sets it up by raising
// onSetupUploadPanelManager once it has shown the panel; the panel hears it only while it is shown.
//
// One upload per setup: the post is queued once, whatever else is pressed before the panel is gone.
class UploadImagePanelManager : public engine::Component {
public:
    // The caption callback a game passes: it receives the chosen caption at upload.
    using CaptionCallback = std::function<void(const std::string&)>;

    static constexpr const char* Category = "MainMenu";
    static constexpr const char* ViewName = "UploadImagePanel";
    static constexpr const char* NoCaptionText = "Select a caption";

    // Raised by a game after it stored its result and showed the panel.
    static inline engine::Event<UserPostType, CaptionCallback> onSetupUploadPanelManager;

    // Begun on the first compose of a player who has not made a food post yet; none until it is authored.
    std::shared_ptr<const Tutorial> foodUploadPanelTutorial;
    engine::Ref<VLNavigationSystem> navigationSystem;
    engine::Ref<VLPlayerData> playerData;
    // Captions offered for meme and travel posts.
    int noOfDiscriptionLimit = 4;
    // The content of the kinds; each game that exists sets its own.
    engine::Ref<MemeCatalogue> memeData;
    engine::Ref<TravelCatalogue> travelData;
    engine::Ref<FoodGameResult> foodGameData;
    engine::Ref<CurrentStory> StoryManager;
    engine::Ref<const DressDescriptions_Container> dressDescriptions;
    engine::Ref<AvatarDrawer> dressupManager;
    engine::Ref<CommentsDrawerPanelManager> commentsDrawer;
    engine::Ref<engine::Image> singleImage;
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::Button> captionButton;
    engine::Ref<engine::Button> tagButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> uploadButton;
    engine::Ref<engine::Node> tagListHolder;
    engine::Ref<TaggedPlayerBadgeController> tagBadgeTemplate;
    engine::Ref<PostImageConstructor> postImageConstructor;
    engine::Ref<engine::Node> foodPostContainer;
    engine::Ref<engine::Image> MemePostImage;

    UserPostType currentUserPostType = UserPostType::dressup;
    CaptionCallback actionOnSelect;
    std::vector<int> discriptionsRendomIndex;
    int currentOptionSelected = -1;
    std::vector<std::string> descriptions;
    std::vector<TaggedUser> taggedUsers;
    bool isFirstTime = true;

    // Sets the panel up for a post of `type`; a type outside the four throws std::out_of_range("type").
    void SetupUploadPanelManager(UserPostType type, CaptionCallback callBack);
    // Caption chosen in the drawer: the later of two equal offered captions is taken.
    void OnSelectionChanged(const std::string& text, const std::vector<TaggedUser>& tags);
    void OnUploadButtonClicked();
    void SetupAndShowTagDrawer();
    // Takes a copy of the drawer's list; an empty list changes nothing.
    void TaggingFinished(const std::vector<TaggedUser>& users);
    void RemoveTag(const TaggedUser& user, engine::Ref<TaggedPlayerBadgeController> badge);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupForType(UserPostType type);
    void SetupMeme();
    void SetupDressup();
    void SetupTravel();
    void SetupFood();
    // The start of every kind's setup: its picture layer, where back leads, no captions yet.
    void Begin(UserPostType type, VLNavigationSystem::PanelType back, bool instant);
    // Shows the picture layer of `type` alone.
    void ShowLayer(UserPostType type);
    void BackTo(VLNavigationSystem::PanelType panel, bool instant);
    // Offers the captions at the catalogue indexes `picked` (an index the catalogue lacks is skipped, logged),
    // keeping each one's index.
    template <class Caption, class TextOf>
    void Offer(const std::vector<int>& picked, const std::vector<Caption>& captions, TextOf textOf) {
        for (int index : picked) {
            if (index < 0 || static_cast<std::size_t>(index) >= captions.size()) {
                LogMissingCaption(index);
                continue;
            }
            discriptionsRendomIndex.push_back(index);
            descriptions.push_back(textOf(captions[static_cast<std::size_t>(index)]));
        }
    }
    static void LogMissingCaption(int index);
    void OfferCaptions();
    void OpenCaptionDrawer();
    // Hands the caption and the tags to the state of the post's kind.
    void StoreChoice();
    void CheckFoodTutorial();
    void ClearBadges();
    // The upload interstitial, once the mini-games tutorial is done: the hub is shown again when it closes.
    void ShowAdvertAfterUpload();
    // Leaves the panel for the upload hub and the bottom bar.
    void ReturnToHub();

    engine::Subscription setup_;
    // The pending after-advert handler on the interstitial's closed event; none while no advert is pending.
    engine::Subscription _onAdCompleteAction;
    bool uploaded_ = false;
};

}  // namespace vellora
