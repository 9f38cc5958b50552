/*
 * Runs short scripts through HeadlessDriver inside the test process and checks live nodes, the
 * returned status and the text in err. The fixture gives the engine an offscreen renderer and a
 * label rewritten on every frame, which lets a script read the clock and the frame count. A new
 * driver is built for each script, while engine, clock, scene and both streams last for the whole
 * test, so a later script starts from the state the former one left.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/UiPlacement.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"
#include "vellora/HeadlessDriver.h"

namespace {

// Shows, every frame, the device clock and the frame count.
class ClockLabel : public engine::Component {
protected:
    // The text changes only when a frame runs, so a moved clock stays unseen on the label until
    // the next frame.
    void Update() override {
        GetNode().GetComponent<engine::Text>()->SetText(
            std::to_string(engine::Clock::Current().UtcTicks()) + " " + std::to_string(engine::Time::FrameCount()));
    }
};

class HeadlessDriverTest : public testsupport::EngineTest {
protected:
    HeadlessDriverTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        // Taken before the move, because the engine owns the renderer afterwards and Run still
        // needs to hand it to its drivers.
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        auto& label = TestScene().CreateRoot("Label");
        label.AddComponent<engine::Text>();
        label.AddComponent<ClockLabel>();
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return vellora::HeadlessDriver(*engine, *shown, *clock, out, err).Run(in);
    }

    std::string Expected(std::int64_t ticks, std::int64_t frames) {
        return std::to_string(ticks) + " " + std::to_string(frames);
    }

    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HeadlessDriverTest, ClockMovesOnlyTheDeviceClockAndWaitRunsFramesOfASixtiethOfASecond) {
    std::int64_t start = clock->UtcTicks();
    std::int64_t hours = 4 * 3600 * engine::Clock::TicksPerSecond;
    // The frame count goes 1, 2, then 62, as one second of waiting is 60 frames; the device clock
    // stands still meanwhile. A wait of 0 runs no frame, so the half second added before it shows
    // only at frame 63.
    EXPECT_EQ(Run("frames 1\n"
                  "clock +14400\n"
                  "frames 1\n"
                  "expect-text Label " + Expected(start + hours, 2) + "\n"
                  "wait 1\n"
                  "expect-text Label " + Expected(start + hours, 62) + "\n"
                  "clock +0.5\n"
                  "wait 0\n"
                  "expect-text Label " + Expected(start + hours, 62) + "\n"
                  "frames 1\n"
                  "expect-text Label " + Expected(start + hours + engine::Clock::TicksPerSecond / 2, 63) + "\n"),
              0)
        << err.str();
}

TEST_F(HeadlessDriverTest, DragPressesAtTheCentreMovesOverFramesAndReleases) {
    engine::Node& root = testsupport::ScreenRoot(TestScene(), "Screen");
    engine::Node& node = testsupport::Place(root, "List", {100, 100, 300, 250});
    engine::Node& row = node.AddChild("Row");
    row.AddComponent<engine::Image>();
    row.SetActive(false);
    platform::ScrollListShape shape;
    shape.itemHeight = 100;
    auto& list = platform::ScrollList::Add(node, row, shape);
    // Five rows of 100 make 500, and the list shows 250 of them.
    list.Append(5);  // 250 to scroll
    std::vector<float> pulls;
    list.Pull().onPullReleased.AddListener([&](float sign) { pulls.push_back(sign); });
    std::vector<float> offsets;
    list.onUpdated.AddListener([&] { offsets.push_back(list.ScrollOffset()); });

    EXPECT_EQ(Run("drag Screen/List 0 150\n"), 0) << err.str();
    // The drag of 150 is split into ten moves of 15. The first entry of offsets belongs to the
    // press, so index 1 is the first move.
    EXPECT_EQ(list.ScrollOffset(), 150);
    EXPECT_GE(offsets.size(), 12u);  // the press, ten moves, the release
    EXPECT_FLOAT_EQ(offsets[1], 15);      // a tenth of the way after the first move
    EXPECT_TRUE(pulls.empty());
    EXPECT_EQ(Run("drag Screen/List 0 -240\n"), 0) << err.str();  // 150 to the top, 90 past it
    EXPECT_EQ(list.ScrollOffset(), 0);
    EXPECT_EQ(pulls, std::vector<float>{1});
    EXPECT_EQ(Run("drag Screen/List/Content/Item1 0 400\n"), 0) << err.str();  // a row inside drags its list
    // From the top, 250 of the 400 units reach the end of the list and 150 go past it. The sign is
    // therefore the opposite of the pull past the top.
    EXPECT_EQ(pulls, (std::vector<float>{1, -1}));

    root.AddChild("Off").SetActive(false);
    testsupport::Place(root, "Under", {100, 600, 50, 50});
    // Spans 90 to 160 across and 590 to 660 down, so it encloses Under completely, and its Image
    // takes the pointer. Bare lies outside it and has no Image, which gives the other refusal.
    testsupport::Place(root, "Cover", {90, 590, 70, 70}).AddComponent<engine::Image>();
    testsupport::Place(root, "Bare", {300, 600, 50, 50});
    const std::pair<std::string, std::string> mistakes[] = {
        {"drag Screen/Nowhere 0 1", "no node at \"Screen/Nowhere\""},
        {"drag Screen/Off 0 1", "takes no drag (it is not active)"},
        {"drag Screen/Under 0 1", "takes no drag (\"Screen/Cover\" covers it)"},
        {"drag Screen/Bare 0 1", "takes no drag (nothing there takes the pointer)"},
        {"drag Screen/List 0", "missing drag DY"},
        {"drag Screen/List up 1", "drag DX must be a number of canvas units, not \"up\""},
        {"drag Screen/List 0 inf", "drag DY must be a number"},
        {"drag Screen/List 0 1 2", "unexpected \"2\""},
    };
    for (const auto& [script, message] : mistakes) {
        // Emptied before each script, or a message from an earlier mistake could satisfy the
        // search.
        err.str("");
        EXPECT_EQ(Run(script + "\n"), 2) << script;
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
    // Still the two pulls from above: a refused line must not press or release anything on the
    // list.
    EXPECT_EQ(pulls.size(), 2u);
}

}  // namespace
