#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/VerticalScrollOptimizer.h"

namespace {

// A viewport 1000 high over a content column of 30 items 100 high, placed by hand: item i's top lies i * 100
// below the content's top. Each item's one child is what the optimizer switches.
class VerticalScrollOptimizerTest : public testsupport::EngineTest {
protected:
    VerticalScrollOptimizerTest() {
        engine::Node& viewport = TestScene().CreateRoot("Viewport");
        viewport.Rect().PlaceAt({0, 0, 500, 1000});
        content = &viewport.AddChild("Content");
        for (int i = 0; i < 30; ++i) {
            engine::Node& item = content->AddChild("Item" + std::to_string(i));
            item.AddChild("Heavy");
            items.push_back(&item);
        }
        Scroll(0);
        optimizer = &viewport.AddComponent<engine::VerticalScrollOptimizer>();
        optimizer->viewpoartRect = &viewport;
        optimizer->contentRect = content;
        for (engine::Node* item : items) optimizer->AddScrollObject(*item, *item->Child(0));
    }

    // Scrolled `offset` down: the content's top lies `offset` above the viewport's.
    void Scroll(float offset) {
        content->Rect().PlaceAt({0, 1000 - 3000 + offset, 500, 3000});
        for (int i = 0; i < 30; ++i) items[i]->Rect().PlaceAt({0, 3000.0f - 100.0f * (i + 1), 500, 100});
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < 30; ++i) {
            if (items[i]->Child(0)->ActiveSelf()) shown.push_back(i);
        }
        return shown;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> range;
        for (int i = from; i <= to; ++i) range.push_back(i);
        return range;
    }

    engine::Node* content = nullptr;
    std::vector<engine::Node*> items;
    engine::VerticalScrollOptimizer* optimizer = nullptr;
};

TEST_F(VerticalScrollOptimizerTest, AFullPassShowsTheBandAroundTheViewportOnly) {
    optimizer->ScrollValueChange({0.0f, 0.5f});
    Frames(1);
    EXPECT_EQ(Shown().size(), 30u) << "nothing happens before the owner says the list is ready";

    optimizer->ready = true;
    optimizer->ScrollReset();
    Frames(1);
    // Items whose top lies at most 1700 below the content's top: 500 and two item heights past the viewport.
    EXPECT_EQ(Shown(), Range(0, 17));
    EXPECT_EQ(optimizer->FirstShown(), 0);
    EXPECT_EQ(optimizer->FirstHiddenAfterShown(), 18);
}

TEST_F(VerticalScrollOptimizerTest, ScrollingMovesTheBandAndTinyMovesAreIgnored) {
    optimizer->ready = true;
    optimizer->ScrollValueChange({0.0f, 0.12f});  // the first change after ready: a full pass
    Frames(1);
    EXPECT_EQ(Shown(), Range(0, 17));

    Scroll(1000);
    optimizer->ScrollValueChange({0.0f, 0.14f});  // the same to one decimal
    Frames(1);
    EXPECT_EQ(Shown(), Range(0, 17));
    optimizer->ScrollValueChange({0.0f, 0.16f});
    Frames(1);
    // Far above now: items whose bottom lies 500 and one item height above the viewport's top.
    EXPECT_EQ(Shown(), Range(3, 27));
    EXPECT_EQ(optimizer->FirstShown(), 3);
    EXPECT_EQ(optimizer->FirstHiddenAfterShown(), 28);
}

TEST_F(VerticalScrollOptimizerTest, WhenEveryItemIsShownTheBottomBoundaryIsTheLastItem) {
    optimizer->bottomExtraSpace = 5000.0f;
    optimizer->ready = true;
    optimizer->ScrollReset();
    Frames(1);
    EXPECT_EQ(Shown().size(), 30u);
    EXPECT_EQ(optimizer->FirstHiddenAfterShown(), 29);
}

}  // namespace
