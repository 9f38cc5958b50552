#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "shell/widgets/SingleButtonManager.h"
#include "shell/widgets/SingleButtonSelector.h"

namespace vellora {
namespace {

// Stands in for the highlight gradient: only its enabled flag matters to the group.
class Highlight : public engine::Component {};

// A group of four buttons; the last has neither marker nor highlight.
class SelectorTest : public testsupport::EngineTest {
protected:
    void Build(bool preserve, bool deselectAll, bool listenBeforeStart = false) {
        group = &TestScene().CreateRoot("Group");
        group->SetActive(false);
        selector = &group->AddComponent<SingleButtonSelector>();
        selector->preservePreviouslySelectedOption = preserve;
        selector->deSelectAllOnStart = deselectAll;
        for (int i = 0; i < 4; ++i) {
            auto& node = group->AddChild("Button" + std::to_string(i));
            auto& manager = node.AddComponent<SingleButtonManager>();
            manager.button = &node.AddComponent<engine::Button>();
            if (i < 3) {
                manager.selectionIndicator = &node.AddChild("Marker");
                manager.buttonGradient = &node.AddComponent<Highlight>();
            }
            buttons.push_back(&manager);
            selector->buttonItems.emplace_back(manager);
        }
        if (listenBeforeStart) Listen();
        group->SetActive(true);
        Frames(1);
    }
    // Which buttons show the chosen look (marker shown and highlight on; the bare button never does).
    std::vector<bool> Looks() const {
        std::vector<bool> looks;
        for (auto* button : buttons) {
            const bool marker = button->selectionIndicator && button->selectionIndicator->ActiveSelf();
            const bool highlight = button->buttonGradient && button->buttonGradient->Enabled();
            EXPECT_EQ(marker, highlight);
            looks.push_back(marker);
        }
        return looks;
    }
    void Press(int i) { buttons[i]->button->Press(); }
    void Listen() {
        selector->OnSelectionChanged = [this](int id) { reports.push_back(id); };
    }

    engine::Node* group = nullptr;
    SingleButtonSelector* selector = nullptr;
    std::vector<SingleButtonManager*> buttons;
    std::vector<int> reports;
};

TEST_F(SelectorTest, APressIsReportedOnceAndOnlyThatButtonLooksChosen) {
    Build(true, true);
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false, false}));
    Listen();  // as screens do, after the group was numbered

    Press(2);
    EXPECT_EQ(reports, (std::vector<int>{2}));
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true, false}));
    Press(2);
    EXPECT_EQ(reports, (std::vector<int>{2, 2}));
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true, false}));
    Press(3);  // no marker, no highlight
    EXPECT_EQ(reports, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false, false}));

    // Numbered once: the choice survives the screen being hidden and shown.
    Press(1);
    group->SetActive(false);
    group->SetActive(true);
    Frames(1);
    EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false, false}));
    Press(0);
    EXPECT_EQ(reports, (std::vector<int>{2, 2, 3, 1, 0}));
}

TEST_F(SelectorTest, AGroupNumberedAtEveryEnableStillReportsOncePerPress) {
    Build(false, true);
    Listen();
    Press(1);
    for (int i = 0; i < 3; ++i) {
        group->SetActive(false);
        group->SetActive(true);
    }
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false, false})) << "numbering clears the looks";
    Press(1);
    Press(3);
    EXPECT_EQ(reports, (std::vector<int>{1, 1, 3}));

    // The latest number and callback of a button are the ones a press runs.
    std::vector<int> direct;
    buttons[0]->Initialize(5, [&](int id) { direct.push_back(id); });
    buttons[0]->Initialize(7, [&](int id) { direct.push_back(id + 100); });
    Press(0);
    EXPECT_EQ(direct, (std::vector<int>{107}));
    EXPECT_EQ(reports, (std::vector<int>{1, 1, 3}));
}

TEST_F(SelectorTest, WithoutClearingOnStartButtonZeroKeepsTheChosenLookUnreported) {
    Build(true, false, true);
    EXPECT_EQ(Looks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(reports.empty());
    Press(1);
    EXPECT_EQ(reports, (std::vector<int>{1}));
    EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false, false}));
}

}  // namespace
}  // namespace vellora
