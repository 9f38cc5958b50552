/*
 * Drives LMPopupPanel through DisplayPopup on a hand-built scene and reads back what it leaves in
 * texts, active flags and button presses. The fixture wires the panel's element maps by kind and
 * id, and Show hands the same action map to every popup, so each press adds a tag to a shared
 * list. Tests often show two popups in a row on one panel, because much of what they check is what
 * the second one keeps or clears. A refused popup returns false, logs a message and changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "shell/popuppanels/LMPopupPanel.h"

namespace vellora {
namespace {

using Kind = PopupType;

// A panel with the elements of a few kinds: the not-ready ones (through kind 0), the rewards (through kind
// 7), the quest bar, the sarcasm message and the start reward; the info kind has none.
class LMPopupPanelTest : public testsupport::EngineTest {
protected:
    // The elements are wired before Frames(1) runs the first frame, so a new element belongs above
    // that call.
    LMPopupPanelTest() {
        root = &TestScene().CreateRoot("PopupPanel");
        panel = &root->AddComponent<LMPopupPanel>();
        // The panel node is also the component's own node, so CloseMenu deactivates the node that
        // the component sits on.
        panel->PopupPanel = root;
        panel->titleText = &Add<engine::Text>("Title");
        panel->closeIconButton = &Add<engine::Button>("CloseIcon");
        panel->backgroundButton = &Add<engine::Button>("Background");
        panel->WaitTimeSkipWithGold = &root->AddChild("WaitTimeSkipWithGold");
        panel->RewardCompletedGoldPanel = &root->AddChild("GoldPanel");
        panel->BlankPanel = &root->AddChild("BlankPanel");
        for (Kind kind : {Kind::SelfieNotReady, Kind::MemeNotReady, Kind::TravelNotReady}) {
            panel->NotReadySpecificObjects[kind] = &root->AddChild("NotReady" + PopupTypeName(kind));
        }
        // MemeNotReady and TravelNotReady get no background here, unlike SelfieNotReady, which
        // lets a test tell borrowed elements from backgrounds that stay with their kind.
        for (Kind kind : {Kind::SelfieNotReady, Kind::RewardCompletedWithGold, Kind::Info}) {
            panel->PopupSpecificBGObjects[kind] = &root->AddChild("BG" + PopupTypeName(kind));
        }
        Texts(Kind::SelfieNotReady, {"goldAmountText"});
        Buttons(Kind::SelfieNotReady, {"buyButton", "closeButton"});
        Texts(Kind::RewardCompletedWithGold, {"goldAmountText", "followerAmountText", "silverAmountText"});
        Buttons(Kind::RewardCompletedWithGold, {"closeButton"});
        Texts(Kind::QuestProgressStatus, {"descriptionText", "barText"});
        panel->PopupSpecificEnergyBar[Kind::QuestProgressStatus]["energyBar"] = &Add<engine::Slider>("energyBar");
        Buttons(Kind::QuestProgressStatus, {"closeButton"});
        Buttons(Kind::SarcasmModeMessage, {"ContinueButton", "closeButton"});
        Buttons(Kind::StartReward, {"closeButton"});
        // PremiumReward has its close button, so its refusal in the fault test does not come from
        // lacking that button.
        Buttons(Kind::PremiumReward, {"closeButton"});
        Frames(1);
    }

    template <class T>
    T& Add(const std::string& name) {
        return root->AddChild(name).AddComponent<T>();
    }
    // The map key is the plain id, while the node name puts the kind's name in front, so
    // goldAmountText of kind 0 and of kind 7 are two separate nodes.
    void Texts(Kind kind, const std::vector<std::string>& ids) {
        for (const auto& id : ids) panel->PopupSpecificText[kind][id] = &Add<engine::Text>(PopupTypeName(kind) + id);
    }
    void Buttons(Kind kind, const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            panel->PopupSpecificButtons[kind][id] = &Add<engine::Button>(PopupTypeName(kind) + id);
        }
    }
    // Works only for a kind and id that the constructor wired, since nothing is checked before the
    // element is read. For a borrowing kind, pass the kind that owns the element.
    std::string Text(Kind kind, const std::string& id) { return panel->PopupSpecificText[kind][id]->GetText(); }
    engine::Button& Button(Kind kind, const std::string& id) { return *panel->PopupSpecificButtons[kind][id]; }
    // All three actions go in whatever the kind is. An action without a matching button is no
    // fault: RewardCompletedWithGold has only closeButton and is still shown.
    bool Show(Kind kind, const LMPopupPanel::TextMap& texts = {}) {
        return panel->DisplayPopup(kind, texts, actions, nullptr, {});
    }

    engine::Node* root = nullptr;
    LMPopupPanel* panel = nullptr;
    // Tags are kept in the order of the presses, and a button without an action adds none, so
    // comparing the whole list also proves which presses did nothing.
    std::vector<std::string> pressed;
    LMPopupPanel::ButtonMap actions{
        {"buyButton", [this] { pressed.push_back("buy"); }},
        {"closeButton", [this] { pressed.push_back("close"); }},
        {"ContinueButton", [this] { pressed.push_back("continue"); }},
    };
};

TEST_F(LMPopupPanelTest, EachKindTakesItsFixedTitleUnlessTheTextsGiveOne) {
    struct Case {
        Kind kind;
        LMPopupPanel::TextMap texts;
        std::string title;
    };
    // The cases run in this order on one panel. StartReward sets no title and passes only because
    // the case before it left "Reward Ready", so keep those two together.
    const std::vector<Case> cases = {
        {Kind::SelfieNotReady, {}, "Not Ready"},
        {Kind::TravelNotReady, {}, "Not Ready"},
        {Kind::Locked, {}, "Locked"},
        {Kind::RewardCompletedWithGold, {}, "Reward Ready"},
        {Kind::StartReward, {}, "Reward Ready"},  // kept from the popup before
        {Kind::RewardCompletedWithoutGold, {{"titleText", "Well done"}}, "Well done"},
        {Kind::SarcasmModeMessage, {{"titleText", "Sure."}}, "Sure."},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Show(c.kind, c.texts)) << PopupTypeName(c.kind);
        EXPECT_EQ(panel->titleText->GetText(), c.title) << PopupTypeName(c.kind);
    }
}

TEST_F(LMPopupPanelTest, NotReadyKindsShareKindZerosElementsAndShowOnlyTheirOwnObject) {
    // The text is given for MemeNotReady but lands in the element stored under SelfieNotReady, as
    // the not-ready kinds have no texts of their own.
    ASSERT_TRUE(Show(Kind::MemeNotReady, {{"goldAmountText", "15"}}));
    EXPECT_EQ(Text(Kind::SelfieNotReady, "goldAmountText"), "15");
    EXPECT_FALSE(panel->WaitTimeSkipWithGold->ActiveSelf());
    EXPECT_TRUE(panel->NotReadySpecificObjects[Kind::MemeNotReady]->ActiveSelf());
    EXPECT_FALSE(panel->NotReadySpecificObjects[Kind::SelfieNotReady]->ActiveSelf());
    // The background is looked up by the shown kind, not by the kind whose elements are borrowed,
    // so kind 0's background stays off.
    EXPECT_FALSE(panel->PopupSpecificBGObjects[Kind::SelfieNotReady]->ActiveSelf());
    Button(Kind::SelfieNotReady, "buyButton").Press();
    EXPECT_EQ(pressed, std::vector<std::string>{"buy"});

    // Locked follows MemeNotReady on purpose of order: the meme object can still be active only if
    // Locked leaves the not-ready objects alone, while the gold skip node does switch on.
    ASSERT_TRUE(Show(Kind::Locked));
    EXPECT_TRUE(panel->WaitTimeSkipWithGold->ActiveSelf());
    EXPECT_TRUE(panel->NotReadySpecificObjects[Kind::MemeNotReady]->ActiveSelf()) << "locked leaves them be";
}

TEST_F(LMPopupPanelTest, RewardWithoutGoldHidesTheGoldPanelAndFillsKindSevensTexts) {
    // Both reward kinds write into the texts of RewardCompletedWithGold; they differ in which of
    // the gold and blank panels is active.
    ASSERT_TRUE(Show(Kind::RewardCompletedWithoutGold, {{"followerAmountText", "+80"}, {"silverAmountText", "+300"}}));
    EXPECT_FALSE(panel->RewardCompletedGoldPanel->ActiveSelf());
    EXPECT_TRUE(panel->BlankPanel->ActiveSelf());
    EXPECT_EQ(Text(Kind::RewardCompletedWithGold, "followerAmountText"), "+80");
    EXPECT_EQ(Text(Kind::RewardCompletedWithGold, "silverAmountText"), "+300");
    // The second popup must flip both panels back, which shows that each reward kind sets both
    // flags rather than relying on the state it finds.
    ASSERT_TRUE(Show(Kind::RewardCompletedWithGold, {{"goldAmountText", "3"}}));
    EXPECT_TRUE(panel->RewardCompletedGoldPanel->ActiveSelf());
    EXPECT_FALSE(panel->BlankPanel->ActiveSelf());
    EXPECT_EQ(Text(Kind::RewardCompletedWithGold, "goldAmountText"), "3");
}

TEST_F(LMPopupPanelTest, TheCloseActionGoesOnTheCloseIconTheBackgroundAndTheKindsButtonAndNothingStaysFromBefore) {
    // This first popup binds kind 0's buy and close buttons, so that the next one has something to
    // clear.
    ASSERT_TRUE(Show(Kind::SelfieNotReady));
    ASSERT_TRUE(Show(Kind::RewardCompletedWithGold));
    panel->closeIconButton->Press();
    panel->backgroundButton->Press();
    Button(Kind::RewardCompletedWithGold, "closeButton").Press();
    // These two buttons belong to the popup before and must now be silent. With leftover actions
    // the list would end in a fourth "close" and a "buy".
    Button(Kind::SelfieNotReady, "closeButton").Press();
    Button(Kind::SelfieNotReady, "buyButton").Press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"close", "close", "close"}));
}

TEST_F(LMPopupPanelTest, TheQuestBarShowsTheNumbersAndFallsBackToTheObjectiveText) {
    // Starts at the enum's zero value, which differs from the quest kind, so the later check holds
    // only if the event was raised.
    PopupType raised{};
    auto subscription = panel->currentPopup.Subscribe([&](PopupType type) { raised = type; });
    // The two strings are parsed for the slider, giving a maximum of 10 and a value of 7, and
    // joined for the bar text as 7/10. Without a descriptionTextString the fixed objective
    // sentence is used.
    ASSERT_TRUE(Show(Kind::QuestProgressStatus, {{"currentValue", "7"}, {"maxValue", "10"}}));
    const engine::Slider& bar = *panel->PopupSpecificEnergyBar[Kind::QuestProgressStatus]["energyBar"];
    EXPECT_FLOAT_EQ(bar.MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 7.0f);
    EXPECT_EQ(Text(Kind::QuestProgressStatus, "barText"), "7/10");
    EXPECT_EQ(Text(Kind::QuestProgressStatus, "descriptionText"), "Complete Objective to Get Food Upload");
    EXPECT_EQ(raised, Kind::QuestProgressStatus);
    // The text comes in under descriptionTextString but is written to the element with the id
    // descriptionText, so key and element id differ here.
    ASSERT_TRUE(Show(Kind::QuestProgressStatus,
                     {{"currentValue", "2"}, {"maxValue", "4"}, {"descriptionTextString", "Post twice"}}));
    EXPECT_EQ(Text(Kind::QuestProgressStatus, "descriptionText"), "Post twice");
}

// Each fault names what is wrong and leaves the panel exactly as the last popup set it.
TEST_F(LMPopupPanelTest, AFaultIsLoggedAndTouchesNothing) {
    struct Case {
        Kind kind;
        LMPopupPanel::TextMap texts;
        std::string logged;
    };
    // The number in the message tells which value failed: 1 is currentValue and 2 is maxValue, and
    // a missing value counts as one that cannot be parsed. "1e3" is refused too, so exponents are
    // not accepted. SarcasmModeMessage fails here only for want of a titleText, since another test
    // shows it with one. The last two cases have a valid kind but lack an element or a text.
    const std::vector<Case> cases = {
        {Kind::QuestProgressStatus, {{"currentValue", "7"}}, "Cannot Parse _csTextString2"},
        {Kind::QuestProgressStatus, {{"currentValue", "seven"}, {"maxValue", "10"}}, "Cannot Parse _csTextString1"},
        {Kind::QuestProgressStatus, {{"currentValue", "7"}, {"maxValue", "1e3"}}, "Cannot Parse _csTextString2"},
        {Kind::SarcasmModeMessage, {}, "type"},
        {Kind::PremiumReward, {{"titleText", "Premium"}}, "type"},
        {Kind::LevelUpPanel, {{"titleText", "Level 6"}}, "type"},
        {static_cast<Kind>(28), {{"titleText", "?"}}, "type"},
        {Kind::Info, {{"infoText", "hello"}}, "Button with id: infoText not found in Popup Info"},
        {Kind::BoostPopup, {}, "Button with id: goldAmount not found in Popup BoostPopup"},
    };
    // Gives the panel a known state: title, background and close action are all compared with this
    // popup after every refusal.
    ASSERT_TRUE(Show(Kind::RewardCompletedWithGold, {{"titleText", "Before"}, {"goldAmountText", "3"}}));
    const engine::Slider& bar = *panel->PopupSpecificEnergyBar[Kind::QuestProgressStatus]["energyBar"];
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // this one.
        testsupport::LogCapture log;
        // SelfieNotReady is the kind of none of the cases, so finding it unchanged means that no
        // event was raised.
        PopupType raised = Kind::SelfieNotReady;
        auto subscription = panel->currentPopup.Subscribe([&](PopupType type) { raised = type; });
        EXPECT_FALSE(Show(c.kind, c.texts)) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(panel->titleText->GetText(), "Before") << c.logged;
        EXPECT_TRUE(panel->PopupSpecificBGObjects[Kind::RewardCompletedWithGold]->ActiveSelf()) << c.logged;
        // No quest popup has succeeded in this test, so the slider still has its starting value.
        // In the cases with a good currentValue of 7, this shows that the value is not applied
        // before maxValue has been parsed.
        EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << c.logged;
        EXPECT_EQ(raised, Kind::SelfieNotReady) << c.logged;
    }
    // One press gives exactly one "close", so the refused popups neither removed the earlier
    // action nor added another.
    panel->closeIconButton->Press();
    EXPECT_EQ(pressed, std::vector<std::string>{"close"}) << "the last popup's close still works";
}

TEST_F(LMPopupPanelTest, SarcasmWithATitleBindsContinueAndCloseMenuHidesThePanel) {
    ASSERT_TRUE(Show(Kind::SarcasmModeMessage, {{"titleText", "Oh, really?"}}));
    EXPECT_EQ(panel->titleText->GetText(), "Oh, really?");
    // Ids are matched as written, and this one starts with a capital while closeButton does not.
    Button(Kind::SarcasmModeMessage, "ContinueButton").Press();
    EXPECT_EQ(pressed, std::vector<std::string>{"continue"});
    panel->CloseMenu();
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(LMPopupPanelTest, TheArrayFormIsNotBuiltAndLogs) {
    testsupport::LogCapture log;
    // Picks the overload with seven arguments; only its log message is checked, as nothing is
    // returned to test.
    panel->DisplayPopup(Kind::Info, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("not implemented"));
}

}  // namespace
}  // namespace vellora
