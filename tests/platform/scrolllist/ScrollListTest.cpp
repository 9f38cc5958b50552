#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/UiPlacement.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"

namespace platform {
namespace {

using engine::Input;
using engine::Vector2;
using testsupport::Place;

class ScrollListTest : public testsupport::EngineTest {
protected:
    ScrollListTest() : root(testsupport::ScreenRoot(TestScene(), "Canvas")) {}

    // A list (or grid) 300 wide and `height` tall at (100, 100), of rows 100 tall that show their item's index.
    ScrollList& Make(float height, int columns = 1, ScrollListShape shape = {}) {
        engine::Node& node = Place(root, "List", {100, 100, 300, height});
        engine::Node& row = node.AddChild("Row");
        row.AddComponent<engine::Image>();
        row.AddChild("Label").AddComponent<engine::Text>();
        engine::Node& like = row.AddChild("Like");  // 100 x 100 in the middle of the row
        like.AddComponent<engine::Image>();
        like.AddComponent<engine::Button>();
        row.SetActive(false);
        shape.columns = columns;
        shape.itemHeight = 100;
        auto& list = ScrollList::Add(node, row, shape);
        list.onRowCreated = [this](engine::Node& created) { created_.push_back(&created); };
        list.onBindRow = [this](engine::Node& bound, int index) {
            bound.Find("Label")->GetComponent<engine::Text>()->SetText(std::to_string(index));
            binds_.push_back(index);
        };
        return list;
    }

    // The items of the active rows under the content, in child order.
    std::vector<std::string> Shown(const ScrollList& list) const {
        std::vector<std::string> shown;
        for (auto& row : list.Content()->Children()) {
            if (row->ActiveSelf()) shown.push_back(row->Find("Label")->GetComponent<engine::Text>()->GetText());
        }
        return shown;
    }

    void Drag(Vector2 from, Vector2 by) {
        Input::PointerDown(from);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            Input::PointerMove({from.x + by.x * step / 4, from.y + by.y * step / 4});
            Frames(1);
        }
        Input::PointerUp({from.x + by.x, from.y + by.y});
        Frames(2);
    }

    engine::Node& root;
    std::vector<engine::Node*> created_;
    std::vector<int> binds_;
};

TEST_F(ScrollListTest, TheLastVisibleRowFollowsTheViewportAndTheOffset) {
    struct Case {
        float height;
        int columns;
        int count;
        float offset;
        int lastVisible;
        float offsetAfter;
    };
    // Rows 100 tall, 10 apart: line n spans [110 n, 110 n + 100) from the content's top.
    const Case cases[] = {
        {250, 1, 20, 0, 2, 0},          // line 2 starts at 220, inside the view
        {250, 1, 20, 0.5f, 2, 0.5f},
        {210, 1, 20, 10, 1, 10},        // line 2 starts at 220, where the view ends: not visible
        {210, 1, 20, 10.5f, 2, 10.5f},
        {250, 1, 20, 5000, 19, 2190 - 250},  // kept within the content
        {250, 1, 0, 0, -1, 0},          // no items
        {0, 1, 20, 0, -1, 0},           // a viewport with no height shows nothing
        {250, 3, 31, 0, 8, 0},          // a grid: the last cell of the last line in view
        {250, 3, 31, 5000, 30, 1200 - 250},  // the short last line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + "/" + std::to_string(c.columns) + "/" + std::to_string(c.offset));
        ScrollListShape shape;
        shape.spacing = {0, 10};
        auto& list = Make(c.height, c.columns, shape);
        list.Append(c.count);
        list.SetScrollOffset(c.offset);
        EXPECT_FLOAT_EQ(list.ScrollOffset(), c.offsetAfter);
        EXPECT_EQ(list.LastVisibleIndex(), c.lastVisible);
        EXPECT_EQ(list.IsVisible(c.lastVisible), c.lastVisible >= 0);
        EXPECT_FALSE(list.IsVisible(c.lastVisible + c.columns * 2));
        EXPECT_FALSE(list.IsVisible(-1));
        root.Find("List")->SetName("Done");
    }
}

TEST_F(ScrollListTest, GridCellsShareTheWidthInsideThePadding) {
    ScrollListShape shape;
    shape.spacing = {10, 20};
    shape.padding = {.left = 5, .right = 15, .top = 30, .bottom = 0};
    auto& list = Make(400, 3, shape);
    list.Append(7);
    engine::Node* cell = list.RowOf(4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Name(), "Item4");
    // (300 - 20 - 2 x 10) / 3 = 86.67 wide; second line at 30 + 120 from the top.
    const engine::Rect rect = cell->LocalRect();
    EXPECT_NEAR(rect.x, 100 + 5 + 96.67f, 0.01f);
    EXPECT_NEAR(rect.width, 86.67f, 0.01f);
    EXPECT_FLOAT_EQ(rect.y + rect.height, 500 - 150);
    EXPECT_EQ(rect.height, 100);
}

TEST_F(ScrollListTest, RowsAreRecycledAndOnlyLinesNearTheViewAreBound) {
    auto& list = Make(250);
    list.Append(50);
    // Lines 0-2 in view and one more.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(created_.size(), 4u);
    engine::Node* firstRow = list.RowOf(0);
    firstRow->Find("Like")->AddComponent<engine::Text>();  // stands for what a row keeps from one item to the next

    for (float offset = 0; offset <= 4750; offset += 90) list.SetScrollOffset(offset);
    list.SetScrollOffset(4750);
    EXPECT_EQ(list.LastVisibleIndex(), 49);
    EXPECT_EQ(Shown(list).size(), 4u);  // lines 47-49 and one above
    EXPECT_LE(created_.size(), 6u);
    EXPECT_EQ(list.RowOf(0), nullptr);
    EXPECT_NE(list.RowOf(46), nullptr);
    EXPECT_EQ(list.RowOf(46)->Name(), "Item46");
    // The first row node went on to show other items and kept its components.
    EXPECT_NE(firstRow->Find("Like")->GetComponent<engine::Text>(), nullptr);
    EXPECT_NE(firstRow->Name(), "Item0");

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.LastVisibleIndex(), -1);
    EXPECT_TRUE(Shown(list).empty());
    EXPECT_EQ(list.ScrollOffset(), 0);
    binds_.clear();
    list.Append(2);
    EXPECT_EQ(binds_, (std::vector<int>{0, 1}));
    EXPECT_LE(created_.size(), 6u);  // from the spares
}

TEST_F(ScrollListTest, InsertingAtTheStartRebindsAndMayHoldTheEndEdge) {
    auto& list = Make(250);
    list.Append(10);
    list.SetScrollOffset(300);  // lines 3-5 in view
    binds_.clear();
    list.InsertAtStart(2);  // the content's top stays: the new items push the others down
    EXPECT_EQ(list.ScrollOffset(), 300);
    EXPECT_EQ(list.RowOf(3)->Find("Label")->GetComponent<engine::Text>()->GetText(), "3");
    EXPECT_EQ(binds_, (std::vector<int>{2, 3, 4, 5, 6}));

    list.InsertAtStart(1, true);  // the rows in view stay where they were
    EXPECT_EQ(list.ScrollOffset(), 400);
    EXPECT_EQ(list.LastVisibleIndex(), 6);
    EXPECT_EQ(list.Count(), 13);

    // When everything fits, holding the end edge still shows the top.
    auto& small = Make(400);
    small.Append(1);
    small.InsertAtStart(1, true);
    EXPECT_EQ(small.ScrollOffset(), 0);
    EXPECT_EQ(small.LastVisibleIndex(), 1);
}

TEST_F(ScrollListTest, DragsAndTheWheelScrollAndBindTheRowsComingIntoView) {
    auto& list = Make(250);
    list.Append(20);
    int updates = 0;
    list.onUpdated.AddListener([&] { ++updates; });
    Frames(1);
    Drag({120, 200}, {0, 150});  // the finger goes up, beside the rows' buttons: the content follows
    EXPECT_EQ(list.ScrollOffset(), 150);
    EXPECT_EQ(list.LastVisibleIndex(), 3);
    EXPECT_NE(list.RowOf(4), nullptr);

    // The wheel works over a row's button too.
    engine::Node* like = list.RowOf(2)->Find("Like");
    Input::PointerMove(like->WorldRect().Center());
    Input::Scroll({0, -5});  // towards the bottom: 5 notches of 40
    Frames(1);
    EXPECT_EQ(list.ScrollOffset(), 350);
    EXPECT_EQ(list.LastVisibleIndex(), 5);
    EXPECT_EQ(list.RowOf(5)->Find("Label")->GetComponent<engine::Text>()->GetText(), "5");
    EXPECT_GT(updates, 8);
    EXPECT_FALSE(list.Pull().IndicatorShown());
}

TEST_F(ScrollListTest, PullsPastAnEdgeReportTheirEndOnRelease) {
    auto& list = Make(250);
    engine::Node& top = root.AddChild("TopIndicator");
    engine::Node& bottom = root.AddChild("BottomIndicator");
    list.Pull().SetIndicators(&top, &bottom);
    EXPECT_FALSE(top.ActiveSelf());
    list.Append(5);  // 500 tall: 250 to scroll
    std::vector<float> pulls;
    list.Pull().onPullReleased.AddListener([&](float sign) { pulls.push_back(sign); });
    Frames(1);

    Drag({120, 200}, {0, -50});  // short of the threshold
    EXPECT_TRUE(pulls.empty());
    EXPECT_FALSE(top.ActiveSelf());

    Drag({120, 200}, {0, -120});  // at the top, the finger goes down
    EXPECT_EQ(pulls, std::vector<float>{1});
    EXPECT_TRUE(top.ActiveSelf());
    EXPECT_TRUE(list.Pull().IndicatorShown());
    EXPECT_EQ(list.ScrollOffset(), 0);

    // Another pull while the first waits still counts (an answer that never came does not stop pulls).
    Drag({120, 200}, {0, 400});  // 250 to the end, 150 past it
    EXPECT_EQ(pulls, (std::vector<float>{1, -1}));
    EXPECT_TRUE(bottom.ActiveSelf());
    EXPECT_EQ(list.ScrollOffset(), 250);
    list.Pull().HideIndicator();
    EXPECT_FALSE(top.ActiveSelf());
    EXPECT_FALSE(bottom.ActiveSelf());
    EXPECT_FALSE(list.Pull().IndicatorShown());

    // A list that fits: the finger going up is a pull at the bottom.
    list.Clear();
    list.Append(1);
    Drag({120, 300}, {0, 100});
    EXPECT_EQ(pulls, (std::vector<float>{1, -1, -1}));

    // A press the list stopped hearing (it was switched off) is no pull.
    Input::PointerDown({120, 300});
    Frames(1);
    Input::PointerMove({120, 150});
    Frames(1);
    EXPECT_TRUE(top.ActiveSelf());
    list.GetNode().SetActive(false);
    EXPECT_FALSE(top.ActiveSelf());
    Input::PointerUp({120, 150});
    Frames(1);
    list.GetNode().SetActive(true);
    Frames(1);
    EXPECT_EQ(pulls.size(), 3u);
}

TEST_F(ScrollListTest, ABadShapeIsRefused) {
    engine::Node& node = root.AddChild("List");
    engine::Node& row = node.AddChild("Row");
    ScrollListShape noColumns;
    noColumns.columns = 0;
    EXPECT_THROW(ScrollList::Add(node, row, noColumns), std::invalid_argument);
    ScrollListShape flat;
    flat.itemHeight = 0;
    EXPECT_THROW(ScrollList::Add(node, row, flat), std::invalid_argument);
}

}  // namespace
}  // namespace platform
