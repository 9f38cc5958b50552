/*
 * Runs the last step of making a post: it shows the picture, gathers captions to choose from,
 * collects tags, and on upload stores the choice and queues the post. SetupUploadPanelManager
 * resets the panel's state and hands over to one setup method per kind, which fills
 * `descriptions`; OfferCaptions then gives that list to the drawer. The drawer answers through
 * OnSelectionChanged and TaggingFinished, which leave the chosen index and the tags in members.
 * OnUploadButtonClicked reads those members, so a setup has to come before an upload. Unset widget
 * references are checked before use, and the step concerned is skipped.
 */
#include "posting/compose/UploadImagePanelManager.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/events/EventManager.h"
#include "core/gamedata/VLGameData.h"
#include "core/save/PlayerRecord.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/tutorial/TutorialController.h"
#include "social/drawer/TagManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;
using DrawerType = CommentsDrawerPanelManager::COMMENTS_DRAWER_PANEL_TYPE;

constexpr float TutorialRetryDelay = 0.3f;

template <class T>
void SetActive(const engine::Ref<T>& part, bool active) {
    if (!part) return;
    if constexpr (std::is_same_v<T, engine::Node>) {
        part->SetActive(active);
    } else {
        part->GetNode().SetActive(active);
    }
}

bool Within(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Marks a mini-game's tutorial complete on its first upload, and says so to analytics.
void CompleteTutorial(bool (*complete)(), void (*markComplete)(bool), ANALYTICS_EVENTS event) {
    // The getter and the setter passed in share one name at the call sites; the parameter types
    // pick the overload. Once the flag is set, later uploads return here and send no further
    // event.
    if (complete()) return;
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) analytics->SendEvent(event);
    markComplete(true);
}

}  // namespace

void UploadImagePanelManager::Start() {
    if (tagButton) tagButton->onClick.AddListener(engine::Guard(*this, [this] { SetupAndShowTagDrawer(); }));
    if (uploadButton) uploadButton->onClick.AddListener(engine::Guard(*this, [this] { OnUploadButtonClicked(); }));
}

void UploadImagePanelManager::OnEnable() {
    if (captionText) captionText->SetText(NoCaptionText);
    setup_ = onSetupUploadPanelManager.Subscribe(engine::Guard(
        *this, [this](UserPostType type, CaptionCallback callBack) { SetupUploadPanelManager(type, std::move(callBack)); }));
    if (!isFirstTime) {
        if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(EVENTS::ON_UPLOAD_PANEL_VISIBLE);
    }
    isFirstTime = false;
}

void UploadImagePanelManager::OnDisable() { setup_ = {}; }

void UploadImagePanelManager::SetupUploadPanelManager(UserPostType type, CaptionCallback callBack) {
    // Begin and OfferCaptions add listeners again further down. Without this clearing, one press
    // of back would also run the handlers of earlier setups and show their panels.
    if (backButton) backButton->onClick.RemoveAllListeners();
    if (captionButton) captionButton->onClick.RemoveAllListeners();
    currentOptionSelected = -1;
    uploaded_ = false;
    actionOnSelect = std::move(callBack);
    currentUserPostType = type;
    SetupForType(type);
    ClearBadges();
    taggedUsers.clear();
    CheckFoodTutorial();
}

void UploadImagePanelManager::SetupForType(UserPostType type) {
    switch (type) {
        case UserPostType::meme: SetupMeme(); break;
        case UserPostType::dressup: SetupDressup(); break;
        case UserPostType::travel: SetupTravel(); break;
        case UserPostType::food: SetupFood(); break;
        default: throw std::out_of_range("type");
    }
    // Reached even when a setup method returned early, so the drawer then receives an empty list
    // instead of the captions of the previous post.
    OfferCaptions();
}

void UploadImagePanelManager::Begin(UserPostType type, PanelType back, bool instant) {
    ShowLayer(type);
    BackTo(back, instant);
    // Both lists are emptied together because they run in parallel for memes and travel: entry i
    // of discriptionsRendomIndex is the catalogue index of the text at entry i of descriptions.
    descriptions.clear();
    discriptionsRendomIndex.clear();
}

void UploadImagePanelManager::ShowLayer(UserPostType type) {
    SetActive(dressupManager, type == UserPostType::dressup);
    SetActive(foodPostContainer, type == UserPostType::food);
    SetActive(MemePostImage, type == UserPostType::meme);
    if (singleImage) {
        singleImage->GetNode().SetActive(type == UserPostType::travel);
        singleImage->SetEnabled(type == UserPostType::travel);
    }
}

void UploadImagePanelManager::SetupMeme() {
    Begin(UserPostType::meme, PanelType::TemplateSelectionPanel, true);
    if (!memeData) {
        engine::Log::Error("The compose panel has no meme content to offer captions from");
        return;
    }
    MemeCatalogue& memes = *memeData;
    MemePostData data;
    data.ImageId = memes.CurrentMemeIndex();
    data.MemeGenreId = memes.CurrentMemeGenre();
    data.MemeTemplateId = memes.CurrentMemeTemplateIndex();
    if (postImageConstructor) {
        postImageConstructor->memeData = memeData;
        postImageConstructor->CreateImage(UserPostType::meme, data.ToJsonText());
    }
    const auto& topics = memes.All_Memes();
    // The tests run from the outermost list inwards and stop at the first failure, so each index
    // is proved before it is used to reach the next list.
    if (!Within(data.MemeGenreId, topics.size()) ||
        !Within(data.MemeTemplateId, topics[data.MemeGenreId].listSubImages.size()) ||
        !Within(data.ImageId, topics[data.MemeGenreId].listSubImages[data.MemeTemplateId].MemesImagesData.size())) {
        engine::Log::Error("The chosen meme " + data.ToJsonText() + " is not in the catalogue; no captions");
        return;
    }
    const auto& captions =
        topics[data.MemeGenreId].listSubImages[data.MemeTemplateId].MemesImagesData[data.ImageId].MemePostdata;
    // The catalogue picks caption indexes and Offer turns them into texts. For picks 5 and 2,
    // descriptions holds the texts of captions 5 and 2 while discriptionsRendomIndex holds 5 and
    // 2, so choosing entry 1 later stores index 2.
    Offer(memes.GetRandomMemeDescription(noOfDiscriptionLimit), captions,
          [](const MemeCatalogue::PostText& caption) { return caption.Description; });
}

void UploadImagePanelManager::SetupDressup() {
    Begin(UserPostType::dressup, PanelType::DressupPanel, true);
    if (!StoryManager) {
        engine::Log::Error("The compose panel has no dress-up story to offer captions for");
        return;
    }
    const std::string story = StoryManager->GetDescription();
    const std::vector<std::string>* captions =
        dressDescriptions ? dressDescriptions->GetDressDescriptions(story, VLPlayerData::gender()) : nullptr;
    if (captions && !captions->empty()) {
        // Copied, so the panel keeps its own list. No indexes are stored: the upload passes a
        // dress-up caption on as text.
        descriptions = *captions;
        return;
    }
    // A caption must be chosen to upload, so a story without its own captions offers its description.
    engine::Log::Warning("The dress-up story \"" + story + "\" has no captions; its description is offered");
    descriptions.push_back(story);
}

void UploadImagePanelManager::SetupTravel() {
    Begin(UserPostType::travel, PanelType::TransitionAnimationsPanel, true);
    if (!travelData) {
        engine::Log::Error("The compose panel has no travel content to offer captions from");
        return;
    }
    TravelCatalogue& travel = *travelData;
    TravelPostData data;
    data.ImageId = travel.CurrentImageIndex();
    data.countryId = travel.CurrentCountryIndex();
    if (postImageConstructor) {
        postImageConstructor->travelData = travelData;
        postImageConstructor->CreateImage(UserPostType::travel, data.ToJsonText());
    }
    const auto& cities = travel.AllCities();
    if (!Within(data.countryId, cities.size()) || !Within(data.ImageId, cities[data.countryId].Place.size())) {
        engine::Log::Error("The chosen place " + data.ToJsonText() + " is not in the catalogue; no captions");
        return;
    }
    Offer(travel.GetRandomLocationDescription(noOfDiscriptionLimit), cities[data.countryId].Place[data.ImageId].CaptionData,
          [](const TravelCatalogue::Captions& caption) { return caption.descriptions; });
}

void UploadImagePanelManager::SetupFood() {
    Begin(UserPostType::food, PanelType::FoodGamePanel, false);
    if (!foodGameData) {
        engine::Log::Error("The compose panel has no food game to offer captions from");
        return;
    }
    if (postImageConstructor) {
        postImageConstructor->ConstructPostImage(UserPostType::food, foodGameData->CurrentPostData(), 0.0f);
    }
    // These are finished texts with no catalogue index behind them, so discriptionsRendomIndex
    // stays empty and StoreChoice hands over the text itself.
    descriptions = foodGameData->GenerateDescriptions(noOfDiscriptionLimit, std::nullopt);
}

void UploadImagePanelManager::BackTo(PanelType panel, bool instant) {
    if (!backButton) return;
    backButton->onClick.AddListener(engine::Guard(*this, [this, panel, instant] {
        platform::Views::Current().Hide(Category, ViewName, instant);
        if (navigationSystem) navigationSystem->ShowPanel(panel, instant);
    }));
}

void UploadImagePanelManager::LogMissingCaption(int index) {
    engine::Log::Error("The catalogue has no caption " + std::to_string(index) + " to offer");
}

void UploadImagePanelManager::OfferCaptions() {
    if (!commentsDrawer) {
        engine::Log::Error("The compose panel has no comment drawer to offer its captions in");
        return;
    }
    // The drawer is handed the current `descriptions`, so this has to follow the setup of the
    // kind. Its answer is a text, not a position, which OnSelectionChanged maps back to an index.
    commentsDrawer->SetupCommentDrawer(
        descriptions,
        engine::Guard(*this, [this](const std::string& text, const std::vector<TaggedUser>& tags) {
            OnSelectionChanged(text, tags);
        }),
        true);
    if (captionButton) captionButton->onClick.AddListener(engine::Guard(*this, [this] { OpenCaptionDrawer(); }));
}

void UploadImagePanelManager::OpenCaptionDrawer() {
    if (!commentsDrawer) return;
    commentsDrawer->ActivateCommentPanel(DrawerType::DESCRIPTION);
    platform::Views::Current().Show(Category, CommentsDrawerPanelManager::ViewName);
}

void UploadImagePanelManager::OnSelectionChanged(const std::string& text, const std::vector<TaggedUser>&) {
    if (currentOptionSelected == -1 && uploadButton) uploadButton->SetInteractable(true);
    // The search runs to the end without a break, which is what lets the later of two equal
    // captions win: in A, B, A the text A gives 2. A text that matches no entry leaves the earlier
    // selection in place.
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        if (descriptions[i] == text) currentOptionSelected = static_cast<int>(i);
    }
    if (captionText) captionText->SetText(text);
}

void UploadImagePanelManager::OnUploadButtonClicked() {
    // Without a chosen caption the press opens the drawer instead. This also covers an empty list,
    // where no index is in range, and it guards the unchecked lookup in StoreChoice.
    if (!Within(currentOptionSelected, descriptions.size())) {
        OpenCaptionDrawer();
        return;
    }
    if (uploaded_) {
        engine::Log::Warning("This post was already uploaded; the press is ignored");
        return;
    }
    uploaded_ = true;
    // Must precede queuing: QueuePost receives the kind but neither caption nor tags, which
    // StoreChoice hands to the game's state.
    StoreChoice();
    PostQueueManager::Instance().QueuePost(currentUserPostType, -1);
    // The hub is shown at once, with or without an advert; if one is pending, its closing runs
    // ReturnToHub a second time.
    if (PlayerRecord::Current().Data().isMiniGamesTutorialComplete) ShowAdvertAfterUpload();
    ReturnToHub();
}

void UploadImagePanelManager::ShowAdvertAfterUpload() {
    // Drops the handler left from an earlier upload before the early return, so it does not carry
    // over into an upload that shows no advert.
    _onAdCompleteAction.Reset();
    OpenMediationSO* ads = OpenMediationSO::Instance();
    if (!ads || !ads->OnUploaded()) return;
    _onAdCompleteAction = ads->onInterstitialClosed.Subscribe(engine::Guard(*this, [this] { ReturnToHub(); }));
}

// Can run twice for one upload, so it should only hide and show views and leave the post's data
// alone.
void UploadImagePanelManager::ReturnToHub() {
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, ViewName);
    if (navigationSystem) navigationSystem->ShowPanel(PanelType::UploadPanel, false);
    views.Show(Category, "BottomPanel");
}

void UploadImagePanelManager::StoreChoice() {
    // Relies on the range check in OnUploadButtonClicked; the cast would turn -1 into a huge
    // index.
    const std::string& caption = descriptions[static_cast<std::size_t>(currentOptionSelected)];
    switch (currentUserPostType) {
        case UserPostType::dressup:
            // The callback given at setup is called for dress-up posts only; the other kinds write
            // to their own game object.
            if (actionOnSelect) actionOnSelect(caption);
            VLGameData::CurrentTaggedUsers = taggedUsers;
            return;
        case UserPostType::meme:
            if (memeData && Within(currentOptionSelected, discriptionsRendomIndex.size())) {
                // The catalogue gets its own index back, not the position in the offered list.
                memeData->CurrentMemeDescriptionIndex(discriptionsRendomIndex[currentOptionSelected]);
                memeData->CurrentTaggedUsers(taggedUsers);
            }
            CompleteTutorial(&VLPlayerData::IsMemeTutorialComplete, &VLPlayerData::IsMemeTutorialComplete,
                             ANALYTICS_EVENTS::MEME_GAME_TUTORIAL_COMPLETE);
            return;
        case UserPostType::travel:
            if (travelData && Within(currentOptionSelected, discriptionsRendomIndex.size())) {
                travelData->CurrentTravelDescriptionIndex(discriptionsRendomIndex[currentOptionSelected]);
                travelData->CurrentTaggedUsers(taggedUsers);
            }
            CompleteTutorial(&VLPlayerData::IsTravelTutorialComplete, &VLPlayerData::IsTravelTutorialComplete,
                             ANALYTICS_EVENTS::TRAVEL_GAME_TUTORIAL_COMPLETE);
            return;
        case UserPostType::food:
            if (foodGameData) {
                foodGameData->CurrentPostDescription(caption);
                foodGameData->CurrentTaggedUsers(taggedUsers);
            }
            CompleteTutorial(&VLPlayerData::IsFoodTutorialComplete, &VLPlayerData::IsFoodTutorialComplete,
                             ANALYTICS_EVENTS::FOOD_GAME_TUTORIAL_COMPLETE);
            return;
    }
    engine::Log::Error("UploadImagePanel not setup correct!");
}

void UploadImagePanelManager::SetupAndShowTagDrawer() {
    if (!commentsDrawer) return;
    platform::Views::Current().Show(Category, CommentsDrawerPanelManager::ViewName);
    commentsDrawer->SetupTagDrawer(
        engine::Guard(*this, [this](const std::vector<TaggedUser>& users) { TaggingFinished(users); }),
        TagManager::TagType::post);
}

void UploadImagePanelManager::TaggingFinished(const std::vector<TaggedUser>& users) {
    if (users.empty()) return;
    ClearBadges();
    // The drawer empties its own list at its next setup; the post keeps what was tagged now.
    taggedUsers = users;
    // The tags are stored by now, so they still go out with the post when there is nowhere to draw
    // badges.
    if (!tagBadgeTemplate || !tagListHolder) return;
    for (const TaggedUser& user : taggedUsers) {
        engine::Node& copy = engine::Engine::Current().Instantiate(tagBadgeTemplate->GetNode(), *tagListHolder);
        copy.SetActive(true);
        auto* badge = copy.GetComponent<TaggedPlayerBadgeController>();
        if (!badge) continue;
        // The press handler keeps copies of the user and of the badge reference, so it does not
        // depend on taggedUsers, which RemoveTag erases from and a later tagging replaces.
        engine::Ref<TaggedPlayerBadgeController> handle(badge);
        badge->Init(user.name, user.id, engine::Guard(*this, [this, user, handle] { RemoveTag(user, handle); }), false);
    }
}

void UploadImagePanelManager::RemoveTag(const TaggedUser& user, engine::Ref<TaggedPlayerBadgeController> badge) {
    // A tag already removed is not found, so a repeated press does not raise the tag count twice.
    const auto found = std::find(taggedUsers.begin(), taggedUsers.end(), user);
    if (found == taggedUsers.end()) return;
    taggedUsers.erase(found);
    if (badge) engine::Engine::Current().Destroy(badge->GetNode());
    TagManager::IncreaseTagCount(TagManager::TagType::post, 1);
}

void UploadImagePanelManager::ClearBadges() {
    if (!tagListHolder) return;
    // Destroys whatever sits under the holder, so nothing lasting may be placed there. taggedUsers
    // is left alone; the callers reset it themselves.
    for (const auto& child : tagListHolder->Children()) engine::Engine::Current().Destroy(*child);
}

void UploadImagePanelManager::CheckFoodTutorial() {
    // Checked at the end of each setup, whatever the kind of post. One of the three signs of
    // earlier progress is enough to stop the tutorial; without playerData the post count is not
    // consulted.
    if (PlayerRecord::Current().Data().isMiniGamesTutorialComplete || VLPlayerData::IsFoodTutorialComplete() ||
        (playerData && playerData->FoodPostCount() > 0)) {
        return;
    }
    TutorialController::BeginWhenFree(*this, foodUploadPanelTutorial, TutorialRetryDelay);
}

}  // namespace vellora
