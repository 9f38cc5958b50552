/*
 * Builds small trees of nodes under a canvas, gives them layout groups and size fitters, lets
 * layout run and compares the rectangles that come out. Three tables cover rows and columns, grids
 * and fitters, each through one parameterised test; most of the other tests look at when layout
 * runs again, such as after a changed child, a longer text, a resized node or a forced rebuild.
 * Children mostly state their wishes through a LayoutElement made by the fixture's Element helper.
 * Rectangles have their origin at the bottom left, so the first child of a column has the highest
 * y.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutRebuilder.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace {

using engine::Alignment;
using engine::ContentSizeFitter;
using engine::LayoutElement;
using engine::Padding;
using engine::Rect;
using engine::Vector2;
using FitMode = engine::ContentSizeFitter::FitMode;
using testsupport::Place;

// Negative stands for no value, for minimums, flexible shares and caps alike.
constexpr Vector2 Unset{-1.0f, -1.0f};
const Padding Wide{.left = 10, .right = 10, .top = 20, .bottom = 20};

class LayoutTest : public testsupport::EngineTest {
protected:
    LayoutTest() : root(testsupport::ScreenRoot(TestScene(), "Canvas")) {}

    // A group node at the screen's origin, so its children's rects read in its own frame.
    engine::Node& Group(Vector2 size) { return Place(root, "Group", {0, 0, size.x, size.y}); }

    // A child asking for `preferred` (and, where set, `min` and `flexible`) through a LayoutElement.
    LayoutElement& Element(engine::Node& parent, const std::string& name, Vector2 preferred, Vector2 min = Unset,
                           Vector2 flexible = Unset) {
        // The odd starting size of 7 by 9 differs from what the tests ask for, so a child still
        // showing it was not resized.
        auto& element = Place(parent, name, {0, 0, 7, 9}).AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferred.x);
        element.SetPreferredHeight(preferred.y);
        element.SetMinWidth(min.x);
        element.SetMinHeight(min.y);
        element.SetFlexibleWidth(flexible.x);
        element.SetFlexibleHeight(flexible.y);
        return element;
    }

    static Vector2 SizeOf(const engine::Node& node) { return {node.LocalRect().width, node.LocalRect().height}; }

    engine::Node& root;
};

// --- rows and columns

struct ChildSpec {
    Vector2 preferred;
    Vector2 min = Unset;
    Vector2 flexible = Unset;
    Vector2 own{7, 9};  // its size when the group does not control it
};

// One row or column set-up with the rectangles it must give. `control` and `expand` are each
// applied to both axes.
struct LinearCase {
    const char* name;
    bool vertical;
    Vector2 size;
    Padding padding;
    float spacing;
    Alignment alignment;
    bool control;
    bool expand;
    // `expected` needs one rectangle for each entry here, in the same order, because the test
    // indexes both lists with the same number.
    std::vector<ChildSpec> children;
    std::vector<Rect> expected;  // in the group's frame, origin bottom-left
};

class LinearLayoutTest : public LayoutTest, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearLayoutTest, PlacesActiveChildrenByPaddingSpacingAlignmentAndSizes) {
    const LinearCase& c = GetParam();
    engine::Node& node = Group(c.size);
    engine::LinearLayoutGroup* group = nullptr;
    if (c.vertical) {
        group = &node.AddComponent<engine::VerticalLayoutGroup>();
    } else {
        group = &node.AddComponent<engine::HorizontalLayoutGroup>();
    }
    group->SetPadding(c.padding);
    group->SetSpacing(c.spacing);
    group->SetChildAlignment(c.alignment);
    group->SetChildControlWidth(c.control);
    group->SetChildControlHeight(c.control);
    group->SetChildForceExpandWidth(c.expand);
    group->SetChildForceExpandHeight(c.expand);
    std::vector<engine::Node*> children;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        const ChildSpec& spec = c.children[i];
        auto& child = Element(node, "Child" + std::to_string(i), spec.preferred, spec.min, spec.flexible).GetNode();
        child.Rect().sizeDelta = spec.own;
        children.push_back(&child);
        // Neither an inactive child nor one that ignores layout takes room or is moved.
        if (i == 0) Element(node, "Hidden", {500, 500}).GetNode().SetActive(false);
    }
    // Hidden sits right after the first child, so room or spacing counted for it would push the
    // next child away; Ignored, at the end, would upset the centred and expanded cases.
    Element(node, "Ignored", {500, 500}).SetIgnoreLayout(true);
    Frames(1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->LocalRect(), c.expected[i]) << c.name << " child " << i;
    }
    EXPECT_EQ(node.Find("Hidden")->LocalRect(), (Rect{0, 0, 7, 9})) << c.name;
    EXPECT_EQ(node.Find("Ignored")->LocalRect(), (Rect{0, 0, 7, 9})) << c.name;
}

// Neither has a minimum. In the plain column A's bottom is 300 - 20 - 40 = 240, and B's is 240 - 5
// - 60 = 175.
const ChildSpec A{{50, 40}}, B{{80, 60}};

// Centred: the content is 40 + 5 + 60 = 105 high in an inside of 260, so half of the spare 155
// goes above it and A's bottom is 280 - 77.5 - 40 = 162.5. Expanded: each child gets 77.5 more, so
// 117.5 and 137.5. Squeezed: preferred heights total 100 and minimums 50; 75 is halfway, giving 20
// + 10 and 30 + 15. Flexible row: 280 - 50 - 5 - 80 leaves 145, and 80 + 145 = 225.
INSTANTIATE_TEST_SUITE_P(
    Table, LinearLayoutTest,
    ::testing::Values(
        LinearCase{"column", true, {200, 300}, Wide, 5, Alignment::UpperLeft, true, false, {A, B},
                   {{10, 240, 50, 40}, {10, 175, 80, 60}}},
        LinearCase{"column centred", true, {200, 300}, Wide, 5, Alignment::MiddleCenter, true, false, {A, B},
                   {{75, 162.5f, 50, 40}, {60, 97.5f, 80, 60}}},
        // Expanding: the width fills the inside, the spare height is shared equally.
        LinearCase{"column expanded", true, {200, 300}, Wide, 5, Alignment::UpperLeft, true, true, {A, B},
                   {{10, 162.5f, 180, 117.5f}, {10, 20, 180, 137.5f}}},
        // Not controlling: children keep their own sizes and are only placed.
        LinearCase{"column placed only", true, {200, 300}, Wide, 5, Alignment::UpperRight, false, false,
                   {{{50, 40}, Unset, Unset, {30, 20}}, {{80, 60}, Unset, Unset, {50, 30}}},
                   {{160, 260, 30, 20}, {140, 225, 50, 30}}},
        // Below the preferred total each child gets its minimum and the same share of the way to its preferred.
        LinearCase{"column squeezed", true, {100, 75}, {}, 0, Alignment::UpperLeft, true, false,
                   {{{40, 40}, {-1, 20}}, {{60, 60}, {-1, 30}}}, {{0, 45, 40, 30}, {0, 0, 60, 45}}},
        LinearCase{"row", false, {300, 200}, Wide, 5, Alignment::UpperLeft, true, false, {A, B},
                   {{10, 140, 50, 40}, {65, 120, 80, 60}}},
        // A flexible child takes the spare width; across, children sit at the bottom.
        LinearCase{"row flexible", false, {300, 200}, Wide, 5, Alignment::LowerRight, true, false,
                   {A, {{80, 60}, Unset, {1, -1}}}, {{10, 20, 50, 40}, {65, 20, 225, 60}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

// --- grids

struct GridCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    // Columns or rows, depending on the constraint; the flexible case passes 1 and still gets
    // three columns.
    int count;
    Alignment alignment;
    std::vector<Vector2> corners;  // bottom-left corner of each child's cell
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

// Cells are 60 apart across and 45 down. Flexible: the inside is 180 wide, three cells take 170
// and a fourth would need 230. Two columns centred: 110 of 180 is used, so x starts at 10 + 35 =
// 45; three rows take 130 of 280, so the first bottom is 300 - 10 - 75 - 40 = 175. One row does
// not wrap: the fifth cell at 250 lies beyond the 200-wide group.
TEST_P(GridLayoutTest, FillsRowsOfCellsFromTheTopLeft) {
    const GridCase& c = GetParam();
    engine::Node& node = Group({200, 300});
    auto& grid = node.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({50, 40});
    grid.SetSpacing({10, 5});
    grid.SetPadding(Padding::All(10));
    grid.SetChildAlignment(c.alignment);
    grid.SetConstraint(c.constraint, c.count);
    for (std::size_t i = 0; i < c.corners.size(); ++i) Place(node, "Cell" + std::to_string(i), {0, 0, 1, 1});
    Frames(1);
    for (std::size_t i = 0; i < c.corners.size(); ++i) {
        Rect want{c.corners[i].x, c.corners[i].y, 50, 40};
        EXPECT_EQ(node.Child(i)->LocalRect(), want) << c.name << " cell " << i;
    }
}

using Constraint = engine::GridLayoutGroup::Constraint;

INSTANTIATE_TEST_SUITE_P(
    Table, GridLayoutTest,
    ::testing::Values(
        // As many columns as fit the width: three.
        GridCase{"flexible", Constraint::Flexible, 1, Alignment::UpperLeft,
                 {{10, 250}, {70, 250}, {130, 250}, {10, 205}, {70, 205}}},
        GridCase{"two_columns_centred", Constraint::FixedColumnCount, 2, Alignment::MiddleCenter,
                 {{45, 175}, {105, 175}, {45, 130}, {105, 130}, {45, 85}}},
        GridCase{"one_row", Constraint::FixedRowCount, 1, Alignment::UpperLeft,
                 {{10, 250}, {70, 250}, {130, 250}, {190, 250}, {250, 250}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- fitting

struct FitCase {
    const char* name;
    FitMode horizontal;
    FitMode vertical;
    Vector2 max;  // a LayoutElement's caps on the group's node; negative: none
    Vector2 expected;
};

class FitterTest : public LayoutTest, public ::testing::WithParamInterface<FitCase> {};

// Preferred: the wider child, 80, plus padding 20 gives 100; 40 + 5 + 60 plus padding 40 gives
// 145. The minimum height is spacing and padding alone, 5 + 40 = 45, and it wins over a cap of 10.
// The capped case stays above the minimum, so the cap of 60 by 100 is the result.
TEST_P(FitterTest, SizesTheNodeToWhatItsGroupAsksForWithinTheCaps) {
    const FitCase& c = GetParam();
    engine::Node& node = Group({200, 300});
    auto& group = node.AddComponent<engine::VerticalLayoutGroup>();
    group.SetPadding(Wide);
    group.SetSpacing(5);
    Element(node, "A", {50, 40});
    Element(node, "B", {80, 60});
    auto& fitter = node.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(c.horizontal);
    fitter.SetVerticalFit(c.vertical);
    if (c.max.x >= 0 || c.max.y >= 0) {
        auto& caps = node.AddComponent<LayoutElement>();
        caps.SetMaxWidth(c.max.x);
        caps.SetMaxHeight(c.max.y);
    }
    Frames(1);
    EXPECT_EQ(SizeOf(node), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FitterTest,
    ::testing::Values(FitCase{"preferred", FitMode::PreferredSize, FitMode::PreferredSize, Unset, {100, 145}},
                      // Minimums: no child has one, so padding and spacing only; the width is left alone.
                      FitCase{"min", FitMode::Unconstrained, FitMode::MinSize, Unset, {200, 45}},
                      FitCase{"capped", FitMode::PreferredSize, FitMode::PreferredSize, {60, 100}, {60, 100}},
                      // A cap below the minimum gives the minimum.
                      FitCase{"cap_below_min", FitMode::Unconstrained, FitMode::PreferredSize, {-1, 10}, {200, 45}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three columns need 3 * 50 + 2 * 10 + 20 = 190, and five cells in three columns make two rows: 2
// * 40 + 5 + 20 = 105. The height has to follow the fitted width: at the starting 500 all five
// would fit in one row.
TEST_F(LayoutTest, AFreeGridAsksForAboutASquareAndTheRowsItsWidthGives) {
    engine::Node& node = Group({500, 500});
    auto& grid = node.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({50, 40});
    grid.SetSpacing({10, 5});
    grid.SetPadding(Padding::All(10));
    for (int i = 0; i < 5; ++i) Place(node, "Cell" + std::to_string(i), {0, 0, 1, 1});
    auto& fitter = node.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    Frames(1);
    EXPECT_EQ(SizeOf(node), (Vector2{190, 105}));  // three columns, two rows
}

// --- when layout runs

TEST_F(LayoutTest, AChangeDeepInNestedGroupsReachesTheOutermostNextFrame) {
    engine::Node& outer = Group({300, 500});
    auto& column = outer.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(10);
    outer.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    engine::Node& row = Place(outer, "Row", {0, 0, 1, 1});
    row.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(4);
    Element(row, "Left", {40, 30});
    LayoutElement& right = Element(row, "Right", {60, 50});
    engine::Node& below = Element(outer, "Below", {300, 20}).GetNode();
    Frames(1);
    // The row is as wide as 40 + 4 + 60 and as high as its tallest child; it sits above Below's 20
    // and the spacing of 10.
    EXPECT_EQ(row.LocalRect(), (Rect{0, 30, 104, 50}));
    // Not relative to the row: the y of 30 is the row's own.
    EXPECT_EQ(right.GetNode().LocalRect(), (Rect{44, 30, 60, 50}));
    EXPECT_EQ(below.LocalRect(), (Rect{0, 0, 300, 20}));
    EXPECT_EQ(SizeOf(outer).y, 80);

    right.SetPreferredHeight(70);
    Frames(1);
    EXPECT_EQ(row.LocalRect(), (Rect{0, 30, 104, 70}));
    EXPECT_EQ(SizeOf(outer).y, 100);
    EXPECT_EQ(below.LocalRect().y, 0);

    // A child added, then one deactivated: the column closes up.
    Element(outer, "Extra", {10, 15});
    Frames(1);
    EXPECT_EQ(SizeOf(outer).y, 125);
    row.SetActive(false);
    // An inactive row takes its spacing with it: 20 + 10 + 15 = 45.
    Frames(1);
    EXPECT_EQ(SizeOf(outer).y, 45);
}

TEST_F(LayoutTest, ALongerTextGrowsItsLabelAndMovesWhatFollowsNextFrame) {
    engine::Node& node = Group({200, 500});
    node.AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandWidth(true);
    node.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    auto& label = Place(node, "Label", {0, 0, 1, 1}).AddComponent<engine::Text>();
    label.SetFontSize(20);
    label.SetText("Saved");
    Element(node, "Button", {200, 40});
    Frames(1);
    // Taken as a yardstick because the height of a line depends on the font.
    const float oneLine = label.GetNode().LocalRect().height;
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(label.GetNode().LocalRect().width, 200);

    label.SetText("Your progress was saved on this device and will be sent to the cloud when you are online");
    Frames(1);
    const float grown = label.GetNode().LocalRect().height;
    EXPECT_GE(grown, 3 * oneLine);
    // The height is asked for at the width the column gave, 200, since wrapping depends on it.
    EXPECT_EQ(grown, label.PreferredHeight(200));
    EXPECT_EQ(SizeOf(node).y, grown + 40);
    EXPECT_EQ(node.Find("Button")->LocalRect().y, 0);
}

TEST_F(LayoutTest, ANodeResizedBetweenFramesIsLaidOutAgain) {
    engine::Node& node = Group({200, 100});
    node.AddComponent<engine::HorizontalLayoutGroup>().SetChildForceExpandWidth(true);
    auto& left = Element(node, "Left", {10, 10});
    Element(node, "Right", {10, 10});
    Frames(1);
    EXPECT_EQ(left.GetNode().LocalRect().width, 100);
    // Written straight to the rect, with no call that asks for a rebuild; the next frame must
    // notice the change by itself. The two equal children then split 400.
    node.Rect().sizeDelta = {400, 100};
    Frames(1);
    EXPECT_EQ(left.GetNode().LocalRect().width, 200);
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnceWithTheLayoutsNestedInIt) {
    engine::Node& node = Group({200, 300});
    node.AddComponent<engine::VerticalLayoutGroup>();
    Element(node, "A", {50, 40});
    // Under a child that controls nothing, a layout of its own.
    engine::Node& holder = Element(node, "Holder", {100, 100}).GetNode();
    // Holder has no layout group, so Inner is not laid out by the outer column; the rebuild must
    // look below Holder to find it.
    engine::Node& inner = Place(holder, "Inner", {0, 0, 100, 100});
    inner.AddComponent<engine::HorizontalLayoutGroup>();
    auto& deep = Element(inner, "Deep", {30, 20});
    engine::LayoutRebuilder::ForceRebuild(node);
    EXPECT_EQ(node.Find("A")->LocalRect(), (Rect{0, 260, 50, 40}));
    EXPECT_EQ(holder.LocalRect(), (Rect{0, 160, 100, 100}));
    // No frame was run. Deep hangs from the holder's new top: 160 + 100 - 20 = 240.
    EXPECT_EQ(deep.GetNode().LocalRect(), (Rect{0, 240, 30, 20}));
}

// Below a node that only controls (a fitter with nothing to fit), a group lays out its present children, not the
// ones it counted before one was destroyed (the sanitizer build sees the difference).
TEST_F(LayoutTest, AGroupUnderANodeThatOnlyControlsSeesItsChildrenAsTheyAreNow) {
    engine::Node& outer = Group({200, 300});
    outer.AddComponent<ContentSizeFitter>();
    engine::Node& inner = Place(outer, "Inner", {0, 0, 200, 300});
    inner.AddComponent<engine::VerticalLayoutGroup>();
    auto& first = Element(inner, "First", {50, 40});
    auto& second = Element(inner, "Second", {50, 40});
    Frames(1);
    engine->Destroy(first.GetNode());
    Frames(1);
    // The rebuild is asked for on the outer node, whose fitter has nothing to fit, so it must go
    // on down to the inner group.
    engine::LayoutRebuilder::MarkLayoutForRebuild(outer);
    Frames(1);
    // Second moves to the top, 300 - 40 = 260; with First still counted it would be at 220.
    EXPECT_EQ(second.GetNode().LocalRect(), (Rect{0, 260, 50, 40}));
}

TEST_F(LayoutTest, ALayoutThatComesOutTheSameDrawsNothingAndRasterisesNoText) {
    auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
    // Taken before the pointer is moved into the engine: the renderer object itself stays where it
    // is, so the reference still holds afterwards.
    engine::Renderer& renderer = *offscreen;
    engine->SetRenderStage(std::move(offscreen));
    engine::Node& node = Group({300, 500});
    node.AddComponent<engine::VerticalLayoutGroup>();
    node.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 3; ++i) {
        auto& label = Place(node, "Label" + std::to_string(i), {0, 0, 1, 1}).AddComponent<engine::Text>();
        label.SetColor({1, 1, 1, 1});
        label.SetText("Line " + std::to_string(i));
        labels.push_back(&label);
    }
    Frames(2);
    const auto drawn = renderer.FramesDrawn();
    EXPECT_EQ(renderer.TextRasterizations(), 3u);
    engine::LayoutRebuilder::MarkLayoutForRebuild(node);
    Frames(3);
    EXPECT_EQ(renderer.FramesDrawn(), drawn);
    labels[1]->SetText("Line one");  // wider: re-laid out, and only this text is rasterised again
    Frames(1);
    EXPECT_EQ(renderer.FramesDrawn(), drawn + 1);
    EXPECT_EQ(renderer.TextRasterizations(), 4u);
    EXPECT_EQ(labels[1]->GetNode().LocalRect().width, labels[1]->PreferredWidth());
}

}  // namespace
