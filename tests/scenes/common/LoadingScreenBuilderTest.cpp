#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/loading/LoadHelper.h"
#include "core/loading/ts_SceneLoader.h"
#include "core/loading/ts_SceneLoaderManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/art/SpriteTable.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "scenes/common/LoadingScreenBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";

class LoadingScreenBuilderTest : public testsupport::EngineTest {
protected:
    LoadingScreenBuilderTest() {
        // Cleared here and again in the destructor, so that a test which stops in the middle of a
        // load does not leave the flag set for the next one.
        LoadHelper::IsLoading = false;
        // The builder runs when the scene is loaded, not here, so it may use the manager and the
        // counter, which belong to the fixture and outlive the change of scene. The button gives
        // the new scene something to tap once the cover is lifted.
        engine->Scenes().Register("MainMenu", [this](engine::Scene& scene) {
            auto& play = UiFactory::Pinned(scene.CreateRoot("Screen"), "Play", {0.5f, 0.5f}, {200.0f, 60.0f});
            UiFactory::Button(play, ButtonKind::Primary, "Play").onClick.AddListener([this] { ++plays; });
            LoadingScreenBuilder::Build(scene, manager, {});
        });
    }
    ~LoadingScreenBuilderTest() override { LoadHelper::IsLoading = false; }

    ts_SceneLoader& Screen() {
        // Builds the starting scene's screen. A test that changes the manager's data does so
        // before calling this.
        auto& loader = LoadingScreenBuilder::Build(TestScene(), manager, {});
        Frames(1);
        return loader;
    }
    bool InMainMenu() const { return engine->Scenes().ActiveScene()->Name() == "MainMenu"; }

    std::shared_ptr<ts_SceneLoaderManager> manager = ts_SceneLoaderManager::Load(DataFolder / "loading/SceneLoaderManager.json");
    int plays = 0;
};

TEST_F(LoadingScreenBuilderTest, TheDataHasTheMainMenuAndTenTipsAndThePicturesAreInTheSpriteTable) {
    const ts_SceneLoaderInfo* menu = manager->GetSceneInfo("MainMenu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->SkipType, SceneSkipType::Instant);
    EXPECT_EQ(menu->LoadingType, LoadingType::Async);
    EXPECT_EQ(menu->Backgrounds.size(), 2u);
    EXPECT_EQ(manager->TipsList.size(), 10u);

    const auto table = engine::SpriteTable::Load(DataFolder / "art/sprites.json", Theme::Current().palette);
    std::vector<std::string> sprites = menu->Backgrounds;
    // The screen's fixed pictures join the scene's backgrounds in one list, so all go through the
    // same check.
    sprites.insert(sprites.end(), {"LoadingSpinner", "LoadingFlash", Theme::Current().slider.trackSprite,
                                   Theme::Current().slider.fillSprite, Theme::Current().welcome.background});
    for (const auto& sprite : sprites) {
        const engine::SpriteEntry* entry = table.Find(sprite);
        ASSERT_TRUE(entry) << sprite;
        // An entry in the table is not enough: the file it names must also exist in the table's
        // folder.
        EXPECT_TRUE(std::filesystem::is_regular_file(table.Folder() / entry->file)) << sprite;
    }
}

TEST_F(LoadingScreenBuilderTest, TheScreenShowsTheSceneLoadsItAndIsLiftedInTheNewScene) {
    ts_SceneLoader& loader = Screen();
    EXPECT_FALSE(At("LoadingScreen/Root").ActiveSelf());
    // No frame is run between this and the checks below, so the routine has to show the screen and
    // fill in its texts before it first waits.
    loader.StartRoutine(LoadHelper::LoadNextLevel(0.0f, "MainMenu"));
    EXPECT_TRUE(At("LoadingScreen/Root").ActiveSelf());
    EXPECT_EQ(At("LoadingScreen/Root/SceneName").GetComponent<engine::Text>()->GetText(), "Vellora");
    EXPECT_EQ(At("LoadingScreen/Root/Description").GetComponent<engine::Text>()->GetText(), "Getting your feed ready");
    const std::string tip = At("LoadingScreen/Root/TipHolder/TipCard/Tip").GetComponent<engine::Text>()->GetText();
    // Which tip comes up is left open; it only has to be one from the list.
    EXPECT_NE(std::find(manager->TipsList.begin(), manager->TipsList.end(), tip), manager->TipsList.end()) << tip;
    EXPECT_EQ(At("LoadingScreen/Root/Progress").GetComponent<engine::Text>()->GetText(), "0%");

    Seconds(1.0);
    const float angle = At("LoadingScreen/Root/SpinnerGroup/Spinner").Rect().rotation;
    // A positive rotation turns anticlockwise, so clockwise shows as an angle below zero.
    EXPECT_LT(angle, 0.0f) << "turning clockwise";
    const std::string background = At("LoadingScreen/Root/Background").GetComponent<engine::Image>()->Sprite();
    EXPECT_TRUE(background == "LoadingBackground1" || background == "LoadingBackground2") << background;

    // The limit of 300 frames turns a load that never ends into a failure at the next assertion,
    // not an endless loop.
    for (int frame = 0; frame < 300 && !InMainMenu(); ++frame) Frames(1);
    ASSERT_TRUE(InMainMenu());
    const auto& records = platform::AudioManager::Current().Records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const platform::AudioRecord& r) { return r.sound == "VELL_LoadingComplete"; }));

    // The new scene's screen lifts its cover, and taps reach the scene through it.
    Seconds(1.0);
    // Paths now lead into the new scene, so this is the second screen's cover and not the one of
    // the screen that started the load.
    EXPECT_FLOAT_EQ(At("LoadingScreen/Cover").GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_FALSE(At("LoadingScreen/Root").ActiveSelf());
    // The cover's node is still there at alpha 0, so the tap also proves that an invisible cover
    // lets taps through.
    engine::Input::TapNode(At("Screen/Play"));
    Frames(2);
    EXPECT_EQ(plays, 1);
}

TEST_F(LoadingScreenBuilderTest, WithTheButtonRuleTheContinueButtonGoesOn) {
    // The data says Instant for the main menu. The test relies on its being the first entry in the
    // list, and changes the rule before the screen is built and the load starts.
    manager->SceneList[0].SkipType = SceneSkipType::Button;
    ts_SceneLoader& loader = Screen();
    loader.StartRoutine(LoadHelper::LoadNextLevel(0.0f, "MainMenu"));
    Seconds(3.0);
    ASSERT_TRUE(At("LoadingScreen/Root/Continue").ActiveSelf());
    EXPECT_TRUE(At("LoadingScreen/Root/Flash").ActiveSelf());
    // Three seconds have passed and the button is up, yet the old scene stays: under this rule
    // time alone does not move on.
    EXPECT_FALSE(InMainMenu());
    engine::Input::TapNode(At("LoadingScreen/Root/Continue"));
    for (int frame = 0; frame < 120 && !InMainMenu(); ++frame) Frames(1);
    EXPECT_TRUE(InMainMenu());
}

}  // namespace
}  // namespace vellora
