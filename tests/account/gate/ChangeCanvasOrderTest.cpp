/*
 * Calls the component over a list of canvases and reads back the sorting orders. After each call
 * the whole list is checked, so a canvas still in front from an earlier call fails as well. A
 * second test covers the list without canvases.
 */
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "account/gate/ChangeCanvasOrder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

using vellora::ChangeCanvasOrder;

class ChangeCanvasOrderTest : public testsupport::EngineTest {};

TEST_F(ChangeCanvasOrderTest, EachCallBringsTheNextCanvasToTheFrontAndWrapsAround) {
    engine::Node& root = TestScene().CreateRoot("Pages");
    auto& order = root.AddComponent<ChangeCanvasOrder>();
    std::vector<engine::Canvas*> canvases;
    for (const char* name : {"Page0", "Page1", "Page2"}) {
        canvases.push_back(&root.AddChild(name).AddComponent<engine::Canvas>());
        order.customOnboardingCanvas.emplace_back(canvases.back());
    }
    // Page0 counts as the starting front, so the first call raises index 1 and the third wraps
    // from 2 to 0.
    for (int expectedFront : {1, 2, 0}) {
        order.CustomOnboardingFuntion();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(canvases[i]->SortingOrder(), i == expectedFront ? 100 : 50) << "front " << expectedFront;
        }
    }
}

TEST_F(ChangeCanvasOrderTest, AnEmptyListChangesNothing) {
    auto& order = TestScene().CreateRoot("Pages").AddComponent<ChangeCanvasOrder>();
    order.CustomOnboardingFuntion();
    EXPECT_EQ(order.onBoardingIndex, 0);
}

}  // namespace
