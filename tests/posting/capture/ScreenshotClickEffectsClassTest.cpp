/*
 * Checks a picture flash that raises a canvas group's alpha from clear to opaque and, when it uses
 * its own white layer, lowers it again and hides it. Each test starts a flash, advances the engine
 * clock with Seconds or Frames, and reads the layer's alpha and active flag. The fixture's two
 * layers are separate so that a test can tell which one the flash drives. The time scale is static
 * engine state, so the fixture puts it back to 1 when a test ends.
 */
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"

namespace vellora {
namespace {

// A flash with its own white layer, and a popup's layer a caller may flash instead.
class ScreenshotClickEffectsClassTest : public testsupport::EngineTest {
protected:
    ScreenshotClickEffectsClassTest() {
        engine::Scene& scene = TestScene();
        flash = &scene.CreateRoot("Camera").AddComponent<ScreenshotClickEffectsClass>();
        white = &Layer(scene, "White");
        popup = &Layer(scene, "Popup");
        flash->EffectsCanvasGroup = white;
    }
    ~ScreenshotClickEffectsClassTest() override { engine::Time::SetTimeScale(1.0f); }

    static engine::CanvasGroup& Layer(engine::Scene& scene, const std::string& name) {
        engine::Node& node = scene.CreateRoot(name);
        // Layers start inactive, so a later true from Shown is the work of the flash.
        node.SetActive(false);
        return node.AddComponent<engine::CanvasGroup>();
    }
    static bool Shown(const engine::CanvasGroup* layer) { return layer->GetNode().ActiveSelf(); }

    ScreenshotClickEffectsClass* flash = nullptr;
    engine::CanvasGroup* white = nullptr;
    engine::CanvasGroup* popup = nullptr;
};

TEST_F(ScreenshotClickEffectsClassTest, AGivenLayerRisesToOpaqueInHalfASecondAndStays) {
    popup->SetAlpha(1.0f);
    flash->PictureClickEffect(popup);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(popup->Alpha(), 0.0f) << "it starts clear";
    EXPECT_EQ(flash->thisCanvas.Get(), popup);
    // A quarter of a second into the half-second rise gives 0.25 / 0.5 = 0.5. One frame of 1/60 s
    // moves the alpha by about 0.033, so the tolerance of 0.04 allows one frame of drift.
    Seconds(0.25);
    EXPECT_NEAR(popup->Alpha(), 0.5f, 0.04f);
    Seconds(0.3);
    EXPECT_EQ(popup->Alpha(), 1.0f);
    Seconds(1.0);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(popup->Alpha(), 1.0f);
    EXPECT_FALSE(Shown(white));
}

TEST_F(ScreenshotClickEffectsClassTest, TheOwnWhiteRisesThenFadesBackOutAndHides) {
    flash->PictureClickEffect();
    EXPECT_TRUE(Shown(white));
    // 0.45 / 0.5 puts the rise near 0.9. By 0.8 s the alpha is falling, and by 1.1 s the node is
    // inactive.
    Seconds(0.45);
    EXPECT_GT(white->Alpha(), 0.85f) << "near its height";
    Seconds(0.35);
    EXPECT_TRUE(Shown(white));
    EXPECT_LT(white->Alpha(), 0.6f);
    Seconds(0.3);
    EXPECT_FALSE(Shown(white)) << "the screen is not left white";

    // Without a layer of its own, a flash that names none does nothing.
    flash->EffectsCanvasGroup = nullptr;
    flash->PictureClickEffect(nullptr);
    EXPECT_FALSE(Shown(white));
}

TEST_F(ScreenshotClickEffectsClassTest, APausedGameHoldsAScaledFlashAndNotAnUnscaledOne) {
    const struct {
        bool useTimeScale;
        bool runs;
    } cases[] = {{true, false}, {false, true}};
    // The second round reuses the popup left opaque by the first, so its 0.5 also shows that a new
    // flash starts again from clear.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useTimeScale ? "scaled" : "real time");
        flash->useTimeScale = c.useTimeScale;
        engine::Time::SetTimeScale(0.0f);
        flash->PictureClickEffect(popup);
        Frames(15);  // a quarter of a second of real time
        if (c.runs) {
            EXPECT_NEAR(popup->Alpha(), 0.5f, 0.04f);
        } else {
            EXPECT_EQ(popup->Alpha(), 0.0f);
        }
        engine::Time::SetTimeScale(1.0f);
        Seconds(0.6);
        EXPECT_EQ(popup->Alpha(), 1.0f) << "it goes on when the game does";
    }
}

TEST_F(ScreenshotClickEffectsClassTest, AFlashStartedDuringAnotherTakesItsLayerOver) {
    flash->PictureClickEffect();
    Seconds(0.2);
    flash->PictureClickEffect(popup);
    EXPECT_EQ(flash->thisCanvas.Get(), popup);
    EXPECT_FALSE(Shown(white)) << "the white it took over from goes";
    Seconds(0.55);
    EXPECT_EQ(popup->Alpha(), 1.0f);
    EXPECT_FALSE(Shown(white));
}

}  // namespace
}  // namespace vellora
