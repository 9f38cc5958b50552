/*
 * Drives the topic panel and the template and meme panel through real button calls and frames,
 * then checks what was stored, shown and announced. The fixture builds both panels in a test
 * scene, with an in-memory settings store and the local packs installed beforehand. Control runs
 * from the topic panel, which stores a genre and opens the template step, to the photo panel,
 * which stores a template, turns to the meme step and finally hands over to composing a post. The
 * two panels share the loaded catalogue, and the stored genre and template decide what the later
 * steps offer. Pictures arrive some frames after a set-up, so tests run frames before reading
 * them.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/content/AssetManager.h"
#include "core/data/DataFolder.h"
#include "core/events/EventManager.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeAssets.h"
#include "minigames/meme/PhotoSelectionPanelManager.h"
#include "minigames/meme/SelectionButtonManager.h"
#include "minigames/meme/TopicButtonManager.h"
#include "minigames/meme/TopicPanelManager.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/contentpacks/LocalContentPacks.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "shell/tutorial/TutorialController.h"

namespace {

using namespace vellora;
using Meme = MemeExcelDataContainer;
using Step = PhotoSelectionPanelManager::ChoicePanelType;
using ::testing::EndsWith;

constexpr auto MemeTopics = TopicPanelManager::TOPIC_PANEL_TYPE::MEME_TOPICS;

// Adds the overlay text nodes Text0, Text1 and so on under a picture, up to Meme::MaxOverlays, and
// returns their text components in the same order, so slot k stands for overlay k of a meme. They
// start inactive, which lets a test tell a slot the panel switched on from one it left alone. The
// pointers are borrowed: the nodes own the components.
std::vector<engine::Text*> TextSlots(engine::Node& picture) {
    std::vector<engine::Text*> slots;
    for (int k = 0; k < Meme::MaxOverlays; ++k) {
        engine::Node& slot = picture.AddChild("Text" + std::to_string(k));
        slot.SetActive(false);
        slots.push_back(&slot.AddComponent<engine::Text>());
    }
    return slots;
}

// Both meme panels wired as the menu wires them, over the shipped catalogue and meme pack.
class MemeMakerScreensTest : public testsupport::EngineTest {
protected:
    // The body runs after the member initialisers, so the catalogue in assets is already loaded
    // when the panels take its address. Settings and packs are installed before a panel exists,
    // and the references between nodes are in place before the first frame runs.
    MemeMakerScreensTest() {
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
        scope.Use<platform::ContentPacks>(std::make_shared<platform::LocalContentPacks>(DataFolder::Find() / "art/packs"));
        engine::Scene& scene = TestScene();
        bus = &scene.CreateRoot("Bus").AddComponent<EventManager>();
        // The event is captured by value, because the loop variable is gone by the time a listener
        // runs. The three listeners append to one list, so raised shows the order of events as
        // well as their number.
        for (EVENTS event : {EVENTS::ON_MEME_TOPIC_SELECTED, EVENTS::ON_MEME_TEMPLATE_SELECTED, EVENTS::ON_MEME_SELECTED}) {
            bus->AddListener(event, *bus, [this, event] { raised.push_back(event); });
        }
        engine::Node& templatesNode = scene.CreateRoot("Templates");
        templates = &templatesNode.AddComponent<PhotoSelectionPanelManager>();
        templates->memeData = &assets.catalogue;
        engine::Node& preview = templatesNode.AddChild("Preview");
        templates->selectedOptionImage = &preview.AddComponent<engine::Image>();
        previewSlots = TextSlots(preview);
        templates->backButton = &templatesNode.AddChild("Back");
        for (int j = 0; j < 3; ++j) {
            engine::Node& node = templatesNode.AddChild("Option" + std::to_string(j));
            auto& option = node.AddComponent<SelectionButtonManager>();
            option.button = &node.AddComponent<engine::Button>();
            engine::Node& picture = node.AddChild("Picture");
            option.buttonImage = &picture.AddComponent<engine::Image>();
            // One entry per overlay slot, pushed in slot order, so ButtonTextdata[k] is where the
            // text of overlay k is expected. The remaining three fields stay at their defaults.
            for (engine::Text* slot : TextSlots(picture)) option.ButtonTextdata.push_back({slot, {}, {}, {}});
            option.selectionIndicator = &node.AddChild("Selected");
            templates->selectionButtonManagers[static_cast<std::size_t>(j)] = &option;
        }
        engine::Node& topicsNode = scene.CreateRoot("Topics");
        topics = &topicsNode.AddComponent<TopicPanelManager>();
        topics->memeData = &assets.catalogue;
        // This link is what lets confirming a topic open the template step; the first test follows
        // that path from one panel to the other.
        topics->photoSelectionPanelManager = templates;
        topics->titleText = &topicsNode.AddChild("Title").AddComponent<engine::Text>();
        for (int i = 0; i < 4; ++i) {
            engine::Node& node = topicsNode.AddChild("Topic" + std::to_string(i));
            auto& button = node.AddComponent<TopicButtonManager>();
            button.button = &node.AddComponent<engine::Button>();
            button.topicImage = &node.AddChild("Icon").AddComponent<engine::Image>();
            button.topicText = &node.AddChild("Label").AddComponent<engine::Text>();
            topics->topicButtons[static_cast<std::size_t>(i)] = &button;
        }
        // Composing is observed at its static set-up event, so no upload panel has to be built.
        // The subscription is kept in a fixture member because the lambda writes to this fixture's
        // list.
        composeSetup = UploadImagePanelManager::onSetupUploadPanelManager.Subscribe(
            [this](UserPostType type, const UploadImagePanelManager::CaptionCallback&) { composed.push_back(type); });
        // A player past the tutorials unless a test says otherwise.
        VLPlayerData::IsMemeTutorialComplete(true);
        // One frame passes with the wiring complete before a test body makes its first call on the
        // panels.
        Frames(1);
    }

    SelectionButtonManager& Option(int j) { return *templates->selectionButtonManagers[static_cast<std::size_t>(j)]; }
    // The end of a template picture's path: genre 4 and template 1 give
    // "MemePack/template4_1.svg". Tests compare it as a suffix, since the folder before it depends
    // on where the data folder is found.
    static std::string TemplateFile(int genre, int templ) {
        return "MemePack/template" + std::to_string(genre) + "_" + std::to_string(templ) + ".svg";
    }
    // Runs three frames, enough for pictures requested by a set-up to reach their images. Call it
    // after a set-up and before reading ArtFile, unless the pictures are known to be cached.
    void LoadPictures() { Frames(3); }
    // Reads the store directly instead of asking the panel. Tests pass a fallback of -1 to
    // recognise a key that has not been written.
    static int Stored(const char* key, int fallback) { return platform::Settings::Current().GetInt(key, fallback); }

    // The panels hold pointers into this catalogue, and tests keep references to its overlays, so
    // it has to stay in place while they are in use.
    MemeAssets assets = MemeAssets::Load(DataFolder::Find());
    EventManager* bus = nullptr;
    TopicPanelManager* topics = nullptr;
    PhotoSelectionPanelManager* templates = nullptr;
    std::vector<engine::Text*> previewSlots;
    std::vector<EVENTS> raised;
    std::vector<UserPostType> composed;
    engine::Subscription composeSetup;
};

// Walks the whole flow with confirm calls alone. What is offered is drawn, so the expected ids are
// read from the panels at run time instead of being written into the test.
TEST_F(MemeMakerScreensTest, ConfirmingEachStepWithoutATapTakesTheFirstOfItsDraw) {
    topics->SetupTopicPanel(MemeTopics);
    EXPECT_EQ(topics->titleText->GetText(), "Select Topic");
    // Read before the confirm, as the id the first button carries is the one that must end up
    // under GenreKey.
    const int genre = topics->topicButtons[0]->cuntentID;
    topics->OnSelectionDone();
    EXPECT_EQ(Stored(Meme::GenreKey, -1), genre);
    EXPECT_EQ(templates->CurrentChoiceType(), Step::MEME_TEMPLATE_SELECTION);
    EXPECT_TRUE(templates->backButton->ActiveSelf());
    LoadPictures();
    // Taken now because the confirm below refills uploadImages: afterwards the same position holds
    // a meme's id, not a template's.
    const int templ = templates->uploadImages[0].Id;
    EXPECT_THAT(Option(0).buttonImage->ArtFile(), EndsWith(TemplateFile(genre, templ)));
    EXPECT_EQ(templates->selectedOptionImage->ArtFile(), Option(0).buttonImage->ArtFile()) << "position 0 is preselected";

    templates->UploadButtonClicked();
    EXPECT_EQ(Stored(Meme::TemplateKey, -1), templ);
    EXPECT_EQ(templates->CurrentChoiceType(), Step::MEME_SELECTION);
    EXPECT_FALSE(templates->backButton->ActiveSelf());
    // No frames are run between the confirm and this check. The template's picture was loaded for
    // the previous step, so the meme step has to be ready at once.
    ASSERT_TRUE(templates->OptionsReady()) << "the chosen template's picture is cached already";
    const int meme = templates->uploadImages[0].Id;
    // A meme is found by genre, template and meme id together. The result is dereferenced
    // unchecked, which relies on the panel offering ids that exist in the catalogue.
    const auto& overlays = assets.catalogue.FindMeme(genre, templ, meme)->MemeDatas;
    for (std::size_t k = 0; k < overlays.size(); ++k) {
        EXPECT_TRUE(previewSlots[k]->GetNode().ActiveSelf());
        EXPECT_EQ(previewSlots[k]->GetText(), overlays[k].MemeText) << "the preview copies option 0's texts";
        EXPECT_EQ(previewSlots[k]->GetNode().Rect().anchorMax, overlays[k].Anchor_MaxPos);
    }
    // The first slot past the meme's texts has to stay hidden. With two overlays, slots 0 and 1
    // are active and slot 2 is checked here. The index is valid as long as the drawn meme has
    // fewer overlays than MaxOverlays.
    EXPECT_FALSE(previewSlots[overlays.size()]->GetNode().ActiveSelf());

    templates->UploadButtonClicked();
    EXPECT_EQ(Stored(Meme::MemeKey, -1), meme);
    EXPECT_EQ(composed, std::vector<UserPostType>{UserPostType::meme});
    // Comparing whole lists also catches a repeated event or one raised out of turn.
    EXPECT_EQ(raised, (std::vector<EVENTS>{EVENTS::ON_MEME_TOPIC_SELECTED, EVENTS::ON_MEME_TEMPLATE_SELECTED, EVENTS::ON_MEME_SELECTED}));
}

TEST_F(MemeMakerScreensTest, ATappedOptionIsTheOneStoredAndTheOnlyOneShownChosen) {
    // Storing the genre directly stands in for the topic panel, so the template step can be opened
    // by itself.
    Meme::CurrentMemeGenre(2);
    templates->SetupChoicePanel(Step::MEME_TEMPLATE_SELECTION);
    LoadPictures();
    Option(2).button->onClick.Invoke();
    // CurrentChoiceId is the position of the option, here 2, while uploadImages[2].Id is the
    // template's id in the catalogue. The stored value further down must be the latter.
    EXPECT_EQ(templates->CurrentChoiceId(), 2);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Option(j).selectionIndicator->ActiveSelf(), j == 2);
    EXPECT_EQ(templates->selectedOptionImage->ArtFile(), Option(2).buttonImage->ArtFile());
    // Remembered before the confirm replaces the options with memes.
    const int tapped = templates->uploadImages[2].Id;
    templates->UploadButtonClicked();
    EXPECT_EQ(Stored(Meme::TemplateKey, -1), tapped);
    // The tapped position must not carry over: option 2 was marked in the template step, yet the
    // marker is back on option 0 once the memes are shown.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Option(j).selectionIndicator->ActiveSelf(), j == 0) << "the meme step starts on option 0";
}

// Covers two hazards of late loading: an old request overwriting newer pictures, and a confirm
// made while the options still show something else.
TEST_F(MemeMakerScreensTest, PicturesOfAnEarlierSetUpAreDroppedAndTheMemeStepWaitsForItsOwn) {
    // Genre 4's pictures are cached; genre 3's are on their way when the panel is set up again for genre 4.
    Meme::CurrentMemeGenre(4);
    templates->SetupChoicePanel(Step::MEME_TEMPLATE_SELECTION);
    LoadPictures();
    // No frame runs between this set-up and the next one, so the requests for genre 3 are still
    // open when genre 4 takes over.
    Meme::CurrentMemeGenre(3);
    templates->SetupChoicePanel(Step::MEME_TEMPLATE_SELECTION);
    Meme::CurrentMemeGenre(4);
    templates->SetupChoicePanel(Step::MEME_TEMPLATE_SELECTION);
    LoadPictures();
    for (int j = 0; j < 3; ++j) {
        // The id comes from the current draw, so a picture of genre 3, or of another template of
        // genre 4, fails the check.
        EXPECT_THAT(Option(j).buttonImage->ArtFile(), EndsWith(TemplateFile(4, templates->uploadImages[static_cast<std::size_t>(j)].Id)))
            << "option " << j << " shows the latest draw";
    }

    // Emptying the cache forces the template's picture to be loaded anew. Without this the meme
    // step could be ready immediately, as in the first test, and there would be no waiting to
    // check.
    AssetManager::Instance().ReleaseAllCachedAssets();
    Meme::CurrentMemeTemplateIndex(1);
    templates->SetupChoicePanel(Step::MEME_SELECTION);
    EXPECT_FALSE(templates->OptionsReady());
    templates->UploadButtonClicked();
    EXPECT_EQ(Stored(Meme::MemeKey, -1), -1) << "Next waits while the options show another template";
    EXPECT_TRUE(composed.empty());
    LoadPictures();
    ASSERT_TRUE(templates->OptionsReady());
    for (int j = 0; j < 3; ++j) {
        // In the meme step the three options share the picture of template 1 of genre 4; what sets
        // them apart is the text of the meme with each option's id.
        EXPECT_THAT(Option(j).buttonImage->ArtFile(), EndsWith(TemplateFile(4, 1)));
        const auto* meme = assets.catalogue.FindMeme(4, 1, templates->uploadImages[static_cast<std::size_t>(j)].Id);
        EXPECT_EQ(Option(j).ButtonTextdata[0].ButtonText->GetText(), meme->MemeDatas[0].MemeText);
    }
    // The same call that was ignored before the pictures arrived now goes through and stores the
    // preselected meme.
    templates->UploadButtonClicked();
    EXPECT_EQ(Stored(Meme::MemeKey, -1), templates->uploadImages[0].Id);
}

TEST_F(MemeMakerScreensTest, EachSetUpGivesAButtonOneActionAndItsGenresName) {
    topics->SetupTopicPanel(MemeTopics);
    // The second set-up is the point of the test: if listeners piled up, the count below would be
    // 2 and one tap would act twice.
    topics->SetupTopicPanel(MemeTopics);
    TopicButtonManager& second = *topics->topicButtons[1];
    EXPECT_EQ(second.button->onClick.ListenerCount(), 1u);
    second.button->onClick.Invoke();
    // Here the current option is the genre id the button carries, not its position 1.
    EXPECT_EQ(topics->currentOptionID, second.cuntentID);
    for (const auto& button : topics->topicButtons) {
        // A button's id doubles as an index into All_Memes, so the label is compared with the
        // topic of that very genre.
        EXPECT_EQ(button->topicText->GetText(), assets.catalogue.All_Memes()[static_cast<std::size_t>(button->cuntentID)].memeTopic);
    }
    LoadPictures();
    EXPECT_THAT(second.topicImage->ArtFile(), EndsWith("MemePack/icon" + std::to_string(second.cuntentID) + ".svg"));
}

// An unsupported type must be refused before anything changes, and a confirm without a successful
// set-up must do nothing in either panel.
TEST_F(MemeMakerScreensTest, OnlyTheMemeTopicsTypeSetsThePanelUp) {
    try {
        topics->SetupTopicPanel(static_cast<TopicPanelManager::TOPIC_PANEL_TYPE>(1));
        ADD_FAILURE() << "accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "type");
    }
    // The title is still empty, so the exception came before the panel wrote to it.
    EXPECT_EQ(topics->titleText->GetText(), "");
    topics->OnSelectionDone();
    EXPECT_TRUE(raised.empty()) << "no set-up, no confirm";
    templates->UploadButtonClicked();
    EXPECT_EQ(Stored(Meme::TemplateKey, -1), -1) << "no step, no confirm";
}

// A tutorial of one task, named.
std::shared_ptr<const Tutorial> Named(const std::string& name) {
    auto tutorial = std::make_shared<Tutorial>();
    tutorial->tutorialName = name;
    tutorial->saveProgress = false;
    tutorial->tasks.emplace_back();
    return tutorial;
}

// Each of the first three rows has one reason to hold the tutorial back: the mini-games tutorial
// done, the meme tutorial done, or one meme post made. The last row has none. It stands last
// because its tutorial would still be playing while a later row was checked.
TEST_F(MemeMakerScreensTest, OnlyANewMemeMakerGetsTheTutorialASecondLateWhileAnotherPlays) {
    auto& tutorials = TestScene().CreateRoot("Tutorial").AddComponent<TutorialController>();
    topics->memeTutorialSO = Named("Meme");
    // Gives an empty string when no tutorial is current, so comparisons need no null check.
    const auto playing = [&] { return tutorials.CurrentTutorial() ? tutorials.CurrentTutorial()->tutorialName : ""; };
    const struct {
        bool miniGamesDone, memeDone;
        std::uint32_t memePosts;
        bool begins;
    } cases[] = {{true, false, 0, false}, {false, true, 0, false}, {false, false, 1, false}, {false, false, 0, true}};
    for (const auto& c : cases) {
        PlayerRecord::Current().Change([&](PlayerCloudData& data) {
            data.isMiniGamesTutorialComplete = c.miniGamesDone;
            data.freePost = c.memePosts;
        });
        VLPlayerData::IsMemeTutorialComplete(c.memeDone);
        topics->SetupTopicPanel(MemeTopics);
        Frames(2);
        EXPECT_EQ(playing() == "Meme", c.begins) << c.miniGamesDone << c.memeDone << c.memePosts;
        // The upload flow tutorial counts as complete just when the meme tutorial begins: false
        // through the first three rows, true after the fourth.
        EXPECT_EQ(VLPlayerData::IsUploadFlowTutorialComplete(), c.begins);
    }
    EXPECT_EQ(Stored(TopicPanelManager::TutorialBeginKey, 0), 1);

    // Another tutorial takes the place of the one begun by the last row. The record still holds
    // that row's values, so the panel set-up below asks for the meme tutorial again.
    tutorials.BeginTutorial(Named("Other"));
    Frames(2);
    ASSERT_TRUE(tutorials.IsTutorialPlaying());
    topics->SetupTopicPanel(MemeTopics);
    // After 0.9 seconds the other tutorial must still be playing; after 1.1 seconds and two more
    // frames the meme tutorial has replaced it. The two checks bracket the one-second delay.
    Seconds(0.9);
    EXPECT_EQ(playing(), "Other");
    Seconds(0.2);
    Frames(2);
    EXPECT_EQ(playing(), "Meme");
}

}  // namespace
