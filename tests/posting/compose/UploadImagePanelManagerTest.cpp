/*
 * Drives the compose panel with taps on scene nodes and checks what an upload leaves in the game
 * data, the post queue and the navigation. A game opens the panel and sends it a post kind with an
 * optional caption callback; the player picks a caption and perhaps tags in the drawer, then
 * uploads, which fills a queue slot and returns to the hub. The fixture wires the same data
 * doubles into the panel and the queue. The last tests cover the interstitial that may follow an
 * upload and the handler that runs when it closes.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/EventManager.h"
#include "core/gamedata/VLGameData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/ui/Button.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/views/Views.h"
#include "posting/ContentDoubles.h"
#include "scenes/boot/GameDataAssets.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/records/FoodPostData.h"
#include "posting/queue/PostQueueManager.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/drawer/MenuWithFriends.h"
#include "shell/ads/OpenMediationSO.h"
#include "social/drawer/TagManager.h"

namespace vellora {
namespace {

using PanelType = VLNavigationSystem::PanelType;
using Status = QueuedPost::QueuedPostStatus;
using Format = platform::LocalAdMediation::Format;

const std::string Compose = "MainMenu/UploadImagePanel/";
const std::string Frame = Compose + "Content/Picture/Frame/";
const std::string Options = std::string(testsupport::MenuWithFriends::Drawer) + "CommentPanel/Options/";
const std::string Complete = std::string(testsupport::MenuWithFriends::Drawer) + "CommentPanel/TopFields/CompleteButton";
const std::string TagPanel = std::string(testsupport::MenuWithFriends::Drawer) + "TagPanel/";

class StoryDouble final : public CurrentStory {
public:
    std::string description = "Birthday party at a friend's place";
    std::string GetDescription() override { return description; }
};

class ComposeTest : public testsupport::MenuWithFriends {
protected:
    ComposeTest() {
        if (!EventManager::Instance()) engine->Scenes().ActiveScene()->CreateRoot("Bus").AddComponent<EventManager>();
        PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = true; });
        // Must match the list filled below: captions are looked up by gender, and only the female
        // list has an entry.
        VLPlayerData::gender(VLPlayerData::Gender::Female);
        engine::Node& doubles = engine->Scenes().ActiveScene()->CreateRoot("Doubles");
        food = &doubles.AddComponent<testing::FoodDouble>();
        food->postData = FoodPostData{}.ToJsonText();
        story = &doubles.AddComponent<StoryDouble>();
        // Captions 0 and 2 are equal on purpose, so a choice by text can be told from a choice by
        // index.
        captions.femaledata_descriptions.push_back(
            {"Birthday party at a friend's place", {}, {}, {"Cake first", "Party mode: on", "Cake first"}});
        Panel().memeData = &memes;
        Panel().travelData = &travel;
        Panel().foodGameData = food;
        Panel().StoryManager = story;
        Panel().dressDescriptions = &captions;
        PostQueueManager& queue = PostQueueManager::Instance();
        queue.memeData = &memes;
        queue.travelData = &travel;
        queue.foodGameData = food;
        // The upload interstitial has cases of its own below.
        Mediation().SetReady(Format::Interstitial, false);
        Frames(1);
    }

    platform::LocalAdMediation& Mediation() { return scope.Services().Device().Ads(); }
    // Looks at the calls the mediation recorded, so a request counts even if no advert appeared on
    // screen.
    bool AdvertRequested() {
        for (const auto& call : Mediation().Records()) {
            if (call.call == "ShowInterstitial") return true;
        }
        return false;
    }
    void UploadMeme() {
        Open(UserPostType::meme);
        ChooseCaption(0);
        Tap(Compose + "Content/UploadButton");
        Frames(30);
    }
    // The player is somewhere else than the hub.
    void LeaveTheHub() {
        // The bar is hidden separately because OnTheHub also requires it. With both gone, only a
        // real return can make OnTheHub true again.
        VLNavigationSystem::Instance()->ShowPanel(PanelType::SettingsPanel);
        platform::Views::Current().Hide("MainMenu", "BottomPanel");
        Frames(30);
    }
    bool OnTheHub() {
        return VLNavigationSystem::Instance()->currentPanelInt == static_cast<int>(PanelType::UploadPanel) &&
               Visible("BottomPanel") && !Visible(UploadImagePanelManager::ViewName);
    }

    UploadImagePanelManager& Panel() { return *At(Compose).GetComponent<UploadImagePanelManager>(); }
    CommentsDrawerPanelManager& Drawer() {
        return *At("MainMenu/AddCommentPanel").GetComponent<CommentsDrawerPanelManager>();
    }
    // What a game does when its picture is ready.
    void Open(UserPostType type, UploadImagePanelManager::CaptionCallback callback = {}) {
        // The order is that of a game: the panel is shown first and gets a frame, then the setup
        // event follows, and 30 frames let the view settle.
        VLNavigationSystem::Instance()->ShowPanel(PanelType::UploadImagePanel);
        Frames(1);
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(type, std::move(callback));
        Frames(30);
    }
    std::vector<std::string> Offered() {
        std::vector<std::string> texts;
        for (int i = 0; i < 4; ++i) {
            const std::string option = Options + "Option" + std::to_string(i);
            if (At(option).ActiveSelf()) texts.push_back(TextAt(option + "/Label"));
        }
        return texts;
    }
    void ChooseCaption(int option) {
        // The 30 frames let the drawer come in before an option is tapped, and leave before the
        // caller goes on.
        Tap(Compose + "Content/CaptionButton");
        Frames(30);
        Tap(Options + "Option" + std::to_string(option));
        Tap(Complete);
        Frames(30);
    }
    Status SlotStatus(int slot) { return PostQueueManager::Instance().Slot(slot).Status(); }

    testing::MemeDouble memes = testing::MemeDouble::Catalogue(1, 1, 1, 2);
    testing::TravelDouble travel = testing::TravelDouble::Catalogue(1, 1);
    testing::FoodDouble* food = nullptr;
    StoryDouble* story = nullptr;
    DressDescriptions_Container captions;
};

TEST_F(ComposeTest, EachKindShowsItsPictureOffersItsCaptionsAndGoesBackToItsGame) {
    const struct {
        UserPostType type;
        const char* layer;  // the picture holder shown
        std::vector<std::string> captions;
        PanelType back;
    } cases[] = {
        {UserPostType::meme, "Meme", {"caption a", "caption b"}, PanelType::TemplateSelectionPanel},
        {UserPostType::travel, "Single", {"sunny 0", "rainy"}, PanelType::TransitionAnimationsPanel},
        {UserPostType::food, "Food", {"meal caption 0", "meal caption 1", "meal caption 2", "meal caption 3"},
         PanelType::FoodGamePanel},
        {UserPostType::dressup, nullptr, {"Cake first", "Party mode: on", "Cake first"}, PanelType::DressupPanel},
    };
    // The kinds follow one another on one panel, so each round also shows that the picture,
    // captions and label of the one before are gone. Dress-up names no layer, and then none of the
    // three holders may be active.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Open(c.type);
        for (const char* layer : {"Meme", "Single", "Food"}) {
            EXPECT_EQ(At(Frame + layer).ActiveSelf(), c.layer && std::string(c.layer) == layer) << layer;
        }
        EXPECT_EQ(Offered(), c.captions);
        EXPECT_EQ(TextAt(Compose + "Content/CaptionButton/Label"), "Select a caption");
        Tap(Compose + "Header/BackButton");
        Frames(30);
        EXPECT_FALSE(Visible(UploadImagePanelManager::ViewName));
        EXPECT_EQ(VLNavigationSystem::Instance()->currentPanelInt, static_cast<int>(c.back));
    }
    // One load in total after four kinds: only the meme round asks the meme data for a picture.
    EXPECT_TRUE(memes.loads.size() == 1u && memes.loads[0].first == 0) << "the meme picture is asked for";
    EXPECT_THROW(Panel().SetupUploadPanelManager(static_cast<UserPostType>(4), {}), std::out_of_range);
}

TEST_F(ComposeTest, AStoryWithoutCaptionsOffersItsOwnDescription) {
    // No entry in captions has this text, so the lookup finds nothing and the description itself
    // becomes the one option.
    story->description = "A story nobody wrote captions for";
    Open(UserPostType::dressup);
    EXPECT_EQ(Offered(), std::vector<std::string>{"A story nobody wrote captions for"});
}

TEST_F(ComposeTest, OfTwoEqualCaptionsTheLaterIsTakenAndTheGameGetsItOnceAtUpload) {
    std::vector<std::string> stored;
    Open(UserPostType::dressup, [&](const std::string& caption) {
        stored.push_back(caption);
        GameDataAssets::GameData().AddToGameItems(0, caption, 1, {2, 5}, 1, 0);
    });
    // Before a first caption has been chosen the button takes no tap at all. The later compose
    // differs: there the tap is taken and opens the drawer, as the end of this test checks.
    EXPECT_FALSE(engine::Input::TakesTap(At(Compose + "Content/UploadButton"))) << "not before the first caption";

    // Finding the choice by its text would give 0, the first "Cake first"; the index must stay 2.
    ChooseCaption(2);
    EXPECT_EQ(Panel().currentOptionSelected, 2);
    EXPECT_EQ(TextAt(Compose + "Content/CaptionButton/Label"), "Cake first");
    Tap(Compose + "Content/UploadButton");
    // Calls the handler directly, like a second press while the panel is still leaving. The setup
    // is already used up, so neither another callback nor a second slot may follow.
    Panel().OnUploadButtonClicked();
    EXPECT_EQ(stored, std::vector<std::string>{"Cake first"});
    EXPECT_EQ(SlotStatus(0), Status::UPLOADING);
    EXPECT_EQ(SlotStatus(1), Status::AVAILABLE) << "one upload per setup";
    Frames(30);
    EXPECT_FALSE(Visible(UploadImagePanelManager::ViewName));
    EXPECT_TRUE(Visible("BottomPanel"));
    EXPECT_EQ(VLNavigationSystem::Instance()->currentPanelInt, static_cast<int>(PanelType::UploadPanel));

    // The next compose starts without a caption: upload opens the drawer instead.
    Open(UserPostType::dressup);
    Tap(Compose + "Content/UploadButton");
    Frames(30);
    EXPECT_TRUE(Visible(CommentsDrawerPanelManager::ViewName));
    EXPECT_EQ(SlotStatus(1), Status::AVAILABLE);
}

TEST_F(ComposeTest, ShowingThePanelAgainAnnouncesIt) {
    int shown = 0;
    // Added before the first Open, so the 0 below means that the first showing is not announced,
    // not that nobody listened.
    EventManager::Instance()->AddListener(EVENTS::ON_UPLOAD_PANEL_VISIBLE, Panel(), [&] { ++shown; });
    Open(UserPostType::meme);
    EXPECT_EQ(shown, 0);
    Tap(Compose + "Header/BackButton");
    Frames(30);
    Open(UserPostType::meme);
    EXPECT_EQ(shown, 1);
}

TEST_F(ComposeTest, TheTagsAreThePanelsOwnCopyAndARemovedTagIsGivenBack) {
    Friend("Ann");
    Friend("Bea");
    Open(UserPostType::meme);
    // The caption first: the drawer, shown for texts, still lists the friends once it turns to tagging.
    ChooseCaption(1);
    Tap(Compose + "Content/Tags/TagButton");
    Frames(30);
    ASSERT_EQ(Chips().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Pressing the first child twice tags two friends, so the tagged one has to leave the list
        // in between; the frames give it time to.
        At(TagPanel + "Friends/Content").Children()[0]->GetComponent<engine::Button>()->Press();
        Frames(4);
    }
    Tap(TagPanel + "TagCompleteButton");
    Frames(30);
    ASSERT_EQ(Panel().taggedUsers.size(), 2u);

    // Opening the tag drawer again and leaving it empties the drawer's list, not the panel's.
    Tap(Compose + "Content/Tags/TagButton");
    Frames(30);
    Tap(TagPanel + "TagCompleteButton");
    Frames(30);
    EXPECT_TRUE(Drawer().taggedUsers.empty());
    ASSERT_EQ(Panel().taggedUsers.size(), 2u) << "finishing with nobody tagged keeps the tags";
    ASSERT_EQ(At(Compose + "Content/Tags/TagList").Children().size(), 2u);

    // Sets a known count, so the tag given back shows as 2 + 1 = 3.
    TagManager::currentPostTagCount(2);
    // Copied before the removal, since taking out entry 0 moves this one to the front.
    const TaggedUser kept = Panel().taggedUsers[1];
    engine::Input::TapNode(*At(Compose + "Content/Tags/TagList").Children()[0]->Find("Remove"));
    Frames(4);
    EXPECT_EQ(TagManager::currentPostTagCount(), 3);
    EXPECT_EQ(At(Compose + "Content/Tags/TagList").Children().size(), 1u);

    Tap(Compose + "Content/UploadButton");
    // The meme data gets the caption as an index, 1 for "caption b", and the tags without the
    // removed one; the queued post carries the same tags.
    EXPECT_EQ(memes.caption, 1);
    EXPECT_EQ(memes.tags, std::vector<TaggedUser>{kept});
    ASSERT_EQ(SlotStatus(0), Status::UPLOADING);
    EXPECT_EQ(PostQueueManager::Instance().Slot(0).PostData()->taggedUsers, std::vector<TaggedUser>{kept});
    EXPECT_TRUE(VLPlayerData::IsMemeTutorialComplete());
}

TEST_F(ComposeTest, AfterTheMiniGamesTutorialAnUploadPlaysTheInterstitialWhoseCloseLeadsBackToTheHub) {
    Mediation().SetReady(Format::Interstitial, true);
    UploadMeme();
    EXPECT_TRUE(AdvertRequested());
    ASSERT_TRUE(At("Adverts/AdScreen").ActiveInHierarchy()) << "the advert plays over the hub";
    EXPECT_TRUE(OnTheHub());

    // The upload has led back to the hub already. Leaving it first makes sure that the check after
    // Skip sees the work of the close handler.
    LeaveTheHub();
    Tap("Adverts/AdScreen/Card/Skip");
    Frames(30);
    EXPECT_TRUE(OnTheHub()) << "the advert's close shows the hub and the bar again";
}

TEST_F(ComposeTest, BeforeTheMiniGamesTutorialIsDoneNoUploadAsksForAnAdvert) {
    PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = false; });
    VLPlayerData::IsFoodTutorialComplete(true);  // else the first caption's tutorial covers the panel
    // An advert is ready, so if none is asked for, the unfinished tutorial is the reason.
    Mediation().SetReady(Format::Interstitial, true);
    UploadMeme();
    EXPECT_FALSE(AdvertRequested());
    EXPECT_FALSE(At("Adverts/AdScreen").ActiveInHierarchy());
    EXPECT_TRUE(OnTheHub());
}

TEST_F(ComposeTest, AnUploadWithoutAnAdvertDropsTheHandlerAnEarlierAdvertLeft) {
    Mediation().SetReady(Format::Interstitial, true);
    UploadMeme();
    Tap("Adverts/AdScreen/Card/Skip");
    Frames(30);

    // With nothing ready this upload plays no advert, but it must still remove the handler of the
    // first one.
    Mediation().SetReady(Format::Interstitial, false);
    UploadMeme();
    EXPECT_EQ(SlotStatus(1), Status::QUEUED);
    LeaveTheHub();
    // Raises the close event by hand. A handler left from the first upload would bring the hub
    // back here.
    OpenMediationSO::Instance()->onInterstitialClosed.Invoke();
    Frames(30);
    EXPECT_FALSE(OnTheHub()) << "no handler of the first upload is left to run";
}

}  // namespace
}  // namespace vellora
