/*
 * Builds a tutorial overlay on top of a small tappable game and installs the platform services the
 * overlay works with. The service members are created first, then the constructor loads the scene,
 * and Build wires nodes and components together and leaves raw pointers to them in the fixture. A
 * test makes tasks with Task and RectAt, starts them with Begin, taps with TapAt, and reads the
 * outcome from the overlay, the blocker and the tap counters. LoadTutorialScene, TapAt and Begin
 * also run the frames their effect needs, while Trigger runs none.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "core/events/EventManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/tutorial/InputBlockerManager.h"
#include "shell/tutorial/InputManager.h"
#include "shell/tutorial/Tutorial.h"
#include "shell/tutorial/TutorialCharacterUi.h"
#include "shell/tutorial/TutorialCharactersUiController.h"
#include "shell/tutorial/TutorialController.h"
#include "shell/tutorial/TutorialEventHandler.h"
#include "shell/tutorial/TutorialIndicatorsUiController.h"
#include "shell/tutorial/TutorialUi.h"

namespace vellora::testing {

// A content-pack service whose voice loads wait until the test completes them.
class VoicePacks : public platform::ContentPacks {
public:
    // One entry for each LoadAudioClip call, in call order, so asking twice for one clip gives two
    // entries. The request is shared with the caller, so completing it here completes the one the
    // caller waits on.
    std::vector<std::pair<platform::PackReference, std::shared_ptr<ClipRequest>>> loads;

    // Size, dependency and sprite requests are made afresh and not kept, so a test has no hold on
    // them later; only voice clips are recorded.
    std::shared_ptr<SizeRequest> GetDownloadSize(const std::string&) override { return std::make_shared<SizeRequest>(); }
    std::shared_ptr<DownloadRequest> DownloadDependencies(const std::string&) override {
        return std::make_shared<DownloadRequest>();
    }
    std::shared_ptr<SpriteRequest> LoadSprite(const platform::PackReference&) override {
        return std::make_shared<SpriteRequest>();
    }
    std::shared_ptr<ClipRequest> LoadAudioClip(const platform::PackReference& reference) override {
        loads.emplace_back(reference, std::make_shared<ClipRequest>());
        return loads.back().second;
    }
    // Releases leave no trace here, so a test cannot count them through this class.
    void Release(const std::shared_ptr<const platform::Sprite>&) override {}
    void Release(const std::shared_ptr<const platform::AudioClip>&) override {}
};

// Two taps: one inside the input receiver, one below it.
constexpr engine::Vector2 InReceiver{270.0f, 640.0f};
// y runs upwards: 640 is above the receiver's lower edge at 320, and 160 is under it. Both points
// lie over the full-screen game button.
constexpr engine::Vector2 BelowReceiver{270.0f, 160.0f};

// A scene with a tutorial over a game: the game is one full-screen button that counts the taps reaching it,
// and one "hotspot target" button the tutorial's hotspot handler presses (key "Panel", 1). The overlay is laid
// out as the scenes lay it out, with a pool of two input blockers; the input receiver covers the upper two
// thirds of the 540 x 960 screen only, so taps can also land outside it.
class TutorialTest : public testsupport::EngineTest {
protected:

    // The member initializers run before this body, so the services are in place when Build runs,
    // and the nullptr defaults below cannot overwrite the pointers Build sets.
    TutorialTest() { LoadTutorialScene(); }

    // Loads the scene afresh, as a start of the game does.
    void LoadTutorialScene() {
        // The name is registered once, and a later call only loads again. Build then runs for the
        // new scene and points the fixture's members at the new nodes.
        if (!engine->Scenes().IsRegistered("Tutorial")) {
            engine->Scenes().Register("Tutorial", [this](engine::Scene& scene) { Build(scene); });
        }
        engine->Scenes().LoadScene("Tutorial");
        Frames(1);
    }

    // A press and a release, then the frame in which a task it leads to (without a start delay) shows.
    void TapAt(engine::Vector2 point) {
        engine::Input::PointerDown(point);
        engine::Input::PointerUp(point);
        // If the tap leads to a task with a start delay, that task is still waiting after these
        // frames, and the test has to run the delay itself with Seconds.
        Frames(3);
    }
    // Goes through the scene's EventManager, so the scene must be loaded. A test that waits for a
    // later effect runs the frames itself.
    void Trigger(EVENTS event) { EventManager::Instance()->TriggerEvent(event); }

    TutorialController& Controller() { return *TutorialController::Instance(); }
    // The overlay is judged by its canvas being enabled, not by its node being active; the blocker
    // below is judged by its node's own active flag.
    bool OverlayShown() const { return ui->tutorialCanvas->Enabled(); }
    bool BlockerActive() const { return controller->inputBlocker->ActiveSelf(); }

    // Sets position and size only. Anchors and pivot keep the defaults of CustomRectData, with
    // which x and y are the lower left corner: {20, 0, 10, 10} covers x 20 to 30 and y 0 to 10.
    static CustomRectData RectAt(engine::Rect rect) {
        CustomRectData data;
        data.anchoredPosition = {rect.x, rect.y};
        data.sizeDelta = {rect.width, rect.height};
        return data;
    }
    // Every field but the type stays at its default, so a test spells out just what it is about.
    static TutorialTask Task(TutorialTaskType type) {
        TutorialTask task;
        task.taskType = type;
        return task;
    }
    static std::shared_ptr<Tutorial> MakeTutorial(std::vector<TutorialTask> tasks, bool saveProgress = true,
                                                  std::string name = "Test") {
        auto tutorial = std::make_shared<Tutorial>();
        tutorial->tutorialName = std::move(name);
        tutorial->saveProgress = saveProgress;
        tutorial->tasks = std::move(tasks);
        return tutorial;
    }
    // Begins `tutorial` and runs the frames until its first task takes taps (tasks without a start delay).
    void Begin(const std::shared_ptr<Tutorial>& tutorial) {
        Controller().BeginTutorial(tutorial);
        Frames(3);
    }

    // The store belongs to the fixture, not to the scene, so a reload within one test still finds
    // what was saved before it, while the next test starts with a new store.
    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(std::make_shared<platform::Views>());
    // Registered under the interface but kept by its own type, so that tests can reach loads.
    std::shared_ptr<VoicePacks> packs = scope.Use<platform::ContentPacks>(std::make_shared<VoicePacks>());
    std::shared_ptr<platform::AudioManager> audio =
        scope.Use<platform::AudioManager>(std::make_shared<platform::AudioManager>());

    // The nodes and components belong to the scene; these only point into it. After a reload use
    // the members again, since a copy taken earlier still points into the old scene.
    TutorialController* controller = nullptr;
    TutorialUi* ui = nullptr;
    InputBlockerManager* pool = nullptr;
    TutorialEventHandler* hotspots = nullptr;
    TutorialCharactersUiController* cast = nullptr;
    TutorialIndicatorsUiController* indicators = nullptr;
    // Counted over the whole life of the fixture: a scene reload does not set them back to zero.
    int gameTaps = 0;
    int hotspotPresses = 0;

private:
    static engine::Node& Filled(engine::Node& parent, const std::string& name) {
        engine::Node& node = parent.AddChild(name);
        node.Rect().Stretch();
        return node;
    }
    static engine::Node& Layer(engine::Scene& scene, const std::string& name, int order) {
        engine::Node& layer = scene.CreateRoot(name);
        layer.Rect().Stretch();
        layer.AddComponent<engine::Canvas>().SetSortingOrder(order);
        return layer;
    }
    // takesTaps decides whether the node, once active, stops a tap or lets it through. BGOverlay
    // lets taps through; the blockers and the skip button take them.
    static engine::Node& Hidden(engine::Node& parent, const std::string& name, bool takesTaps) {
        engine::Node& node = Filled(parent, name);
        node.AddComponent<engine::Image>().SetRaycastTarget(takesTaps);
        node.SetActive(false);
        return node;
    }
    static TutorialCharacterUi& Character(engine::Node& parent, const std::string& name) {
        engine::Node& node = Filled(parent, name);
        auto& character = node.AddComponent<TutorialCharacterUi>();
        // The component points back at its own node, and the text is a child of that node, so
        // hiding the node hides the bubble text with it.
        character.rect = &node;
        character.bubbleText = &Filled(node, "bubbleText").AddComponent<engine::Text>();
        node.SetActive(false);
        return character;
    }
    static engine::Node& Finger(engine::Node& home, const std::string& name) {
        engine::Node& finger = home.AddChild(name);
        // A fixed 96 x 96 square that is no raycast target, so a finger drawn over a hotspot does
        // not swallow the tap meant for the hotspot.
        finger.Rect().sizeDelta = {96.0f, 96.0f};
        finger.AddComponent<engine::Image>().SetRaycastTarget(false);
        finger.SetActive(false);
        return finger;
    }

    void Build(engine::Scene& scene) {
        engine::Node& game = Layer(scene, "Game", 0);
        engine::Node& face = Filled(game, "Button");
        face.AddComponent<engine::Image>();
        face.AddComponent<engine::Button>().onClick.AddListener([this] { ++gameTaps; });
        // Has no image and a zero sizeDelta, because it is there to be pressed through the
        // handler's map. So hotspotPresses tells of the handler, and gameTaps of taps that got
        // through to the game.
        engine::Node& target = game.AddChild("HotspotTarget");
        target.Rect().sizeDelta = {};
        auto& targetButton = target.AddComponent<engine::Button>();
        targetButton.onClick.AddListener([this] { ++hotspotPresses; });

        engine::Node& root = scene.CreateRoot("Tutorial");
        // Stretched because the two overlay layers are moved under it below and stretch to their
        // parent.
        root.Rect().Stretch();
        root.AddComponent<EventManager>();
        root.AddComponent<InputManager>();
        pool = &root.AddComponent<InputBlockerManager>();
        hotspots = &root.AddComponent<TutorialEventHandler>();
        // The key has to match the panel and index a test raises. Index 1 gets a button and no
        // event, which lets a test bind an event alone under another index.
        hotspots->sceneHotspotIdButton["Panel"][1] = &targetButton;
        controller = &root.AddComponent<TutorialController>();

        engine::Node& input = Layer(scene, "TutorialInput", 15);
        input.SetParent(root);
        controller->inputBlocker = &Hidden(input, "inputBlocker", true);
        // The size of the pool matters: a test that asks for three blockers relies on there being
        // two.
        for (const char* name : {"Blocker0", "Blocker1"}) pool->inputBlocker.emplace_back(&Hidden(input, name, true));
        engine::Node& receiver = input.AddChild("tutorialInputReciever");
        // With a zero sizeDelta the rectangle is exactly its anchors: 960 / 3 = 320, so it covers
        // y 320 to 960 over the full width.
        receiver.Rect().anchorMin = {0.0f, 1.0f / 3.0f};
        receiver.Rect().anchorMax = {1.0f, 1.0f};
        receiver.Rect().sizeDelta = {};
        controller->tutorialInputReciever = &receiver;

        engine::Node& overlay = Layer(scene, "TutorialUi", 16);
        overlay.SetParent(root);
        ui = &overlay.AddComponent<TutorialUi>();
        // The canvas that Layer has just added, at order 16, above the input layer's 15 and the
        // game's 0. OverlayShown reads this one.
        ui->tutorialCanvas = overlay.GetComponent<engine::Canvas>();
        controller->tutorialUi = ui;
        ui->BGOverlay = &Hidden(overlay, "BGOverlay", false);
        engine::Node& hotspot = overlay.AddChild("hotspot");
        // Without size until a task's placement gives it one. A finger that points at the hotspot
        // becomes a child of this node.
        hotspot.Rect().sizeDelta = {};
        controller->hotspot = &hotspot;
        engine::Node& content = Filled(overlay, "content");
        ui->content = &content;
        engine::Node& characters = Filled(content, "charactersController");
        cast = &characters.AddComponent<TutorialCharactersUiController>();
        cast->men = &Character(characters, "men");
        cast->woman = &Character(characters, "woman");
        ui->charactersController = cast;
        engine::Node& home = Filled(content, "indicatorsController");
        indicators = &home.AddComponent<TutorialIndicatorsUiController>();
        // The parent of a finger that is not tied to the hotspot, and where all eight fingers
        // start.
        indicators->fingersParentRectTransform = &home;
        auto& fingers = indicators->fingers;
        fingers.FingerRight = &Finger(home, "FingerRight");
        fingers.FingerUpRight = &Finger(home, "FingerUpRight");
        fingers.FingerUp = &Finger(home, "FingerUp");
        fingers.FingerUpLeft = &Finger(home, "FingerUpLeft");
        fingers.FingerLeft = &Finger(home, "FingerLeft");
        fingers.FingerDownLeft = &Finger(home, "FingerDownLeft");
        fingers.FingerDown = &Finger(home, "FingerDown");
        fingers.FingerDownRight = &Finger(home, "FingerDownRight");
        ui->indicatorsController = indicators;
        ui->skipButton = &Hidden(overlay, "skipButton", true);
    }
};

}  // namespace vellora::testing
