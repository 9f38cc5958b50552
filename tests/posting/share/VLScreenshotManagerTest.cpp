/*
 * Renders a plain green screen offscreen and checks what a share makes of it: a full-size picture,
 * the popup image showing that picture, and one of two layers lit as a flash. The fixture wires
 * the manager, the flash component and two inactive layers. The tests call the share methods and
 * then step frames, because the capture waits for a frame to be drawn. Results are read back from
 * the layers, the manager's texture and the captured log.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"
#include "posting/share/VLScreenshotManager.h"

namespace vellora {
namespace {

// A phone-sized green screen with a manager, its flash (its own white) and a popup layer with the picture.
class VLScreenshotManagerTest : public testsupport::EngineTest {
protected:
    VLScreenshotManagerTest() {
        engine->SetRenderStage(engine::Renderer::CreateOffscreen(1080, 1920));
        engine::Scene& scene = TestScene();
        engine::Node& root = scene.CreateRoot("Screen");
        root.Rect().Stretch();
        root.AddComponent<engine::Image>().SetColor({0, 1, 0, 1});
        manager = &root.AddComponent<VLScreenshotManager>();
        auto& flash = root.AddComponent<ScreenshotClickEffectsClass>();
        manager->ScreenshotClickEffectsClass = &flash;
        flash.EffectsCanvasGroup = &Layer(root, "White");
        popup = &Layer(root, "Popup");
        manager->PopupRawImageTexture = &popup->GetNode().AddComponent<engine::Image>();
        Frames(1);
    }
    static engine::CanvasGroup& Layer(engine::Node& parent, const std::string& name) {
        engine::Node& node = parent.AddChild(name);
        // Layers start switched off, so a layer that reads as shown was lit by the code under
        // test.
        node.SetActive(false);
        return node.AddComponent<engine::CanvasGroup>();
    }
    bool Shown(const std::string& layer) { return At("Screen/" + layer).ActiveSelf(); }

    VLScreenshotManager* manager = nullptr;
    engine::CanvasGroup* popup = nullptr;
};

TEST_F(VLScreenshotManagerTest, TheShareTakesTheWholeScreenAndFlashesTheManagersLayerOrElseTheFlashsOwn) {
    const struct {
        bool ownLayer;
        const char* flashed;
        const char* dark;
    } cases[] = {{false, "White", "Popup"}, {true, "Popup", "White"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flashed);
        // Both rounds share one scene, so a layer lit in the first must not count as lit in the
        // second.
        At("Screen/White").SetActive(false);
        At("Screen/Popup").SetActive(false);
        // A layer on the manager wins over the flash's own: with null the flash lights White, with
        // popup set it lights Popup and White stays dark.
        manager->CanvasGroup = c.ownLayer ? popup : nullptr;
        manager->ShareImage();
        EXPECT_FALSE(Shown(c.flashed)) << "not before the frame is drawn";
        Frames(1);
        EXPECT_TRUE(Shown(c.flashed));
        EXPECT_FALSE(Shown(c.dark));
        ASSERT_TRUE(manager->screenshotTexture);
        const engine::Pixels& picture = *manager->screenshotTexture;
        EXPECT_EQ(picture.width, 1080);
        EXPECT_EQ(picture.height, 1920);
        // Three bytes a pixel and no row padding: 1080 × 1920 × 3 = 6,220,800.
        EXPECT_EQ(picture.rgb.size(), 1080u * 1920u * 3u);
        EXPECT_EQ(picture.At(540, 960), (std::array<std::uint8_t, 3>{0, 255, 0}));
        EXPECT_EQ(manager->PopupRawImageTexture->Picture(), manager->screenshotTexture);
        Seconds(1.2);
    }
}

TEST_F(VLScreenshotManagerTest, NoPictureOrAnUnknownTypeSharesNothing) {
    testsupport::LogCapture log;
    manager->ShareButtonClicked(2);  // before any picture
    manager->ShareScreenshot(VLScreenshotManager::ShareType::Default, std::make_shared<const engine::Pixels>());
    manager->ShareImage();
    // The capture completes in this frame, so the two unknown types below are asked for while a
    // picture exists and their refusal is about the type.
    Frames(1);
    manager->ShareButtonClicked(4);
    manager->ShareButtonClicked(-2);
    Frames(2);
    EXPECT_TRUE(log.Contains("No picture has been taken: nothing is shared"));
    EXPECT_TRUE(log.Contains("No share type 4"));
    EXPECT_TRUE(log.Contains("No share type -2"));
    // Only the one real picture went on to the invite manager (which this screen has none of).
    const std::vector<std::string> errors = log.Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "No invite manager: the picture cannot be shared"), 1);
}

}  // namespace
}  // namespace vellora
