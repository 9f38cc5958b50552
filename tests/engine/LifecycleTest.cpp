/*
 * Checks when components receive their callbacks as nodes are created, switched on and off, moved,
 * copied and destroyed, and ends with tests of node paths and rect layout. Recorder components
 * append tagged names to one shared list; a test changes the node tree, runs frames and compares
 * the whole list, so a missing, extra or misplaced call fails it. Because the list outlives a
 * test, the fixture empties it on construction. Tests that care about later steps clear it again
 * after their setup.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

// Shared by the recorders, the scene builders and SelfDestroyer, so entries from different sources
// interleave in the order they really happened.
std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    // The tag travels with a copy, so an instantiated clone logs under its template's tag rather
    // than the default "r".
    Recorder(const Recorder&) = default;

protected:
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    LifecycleTest() { calls.clear(); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveComponentWakesAndEnablesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& node = TestScene().CreateRoot("A");
    node.AddComponent<Recorder>();
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
    // Two frames are needed to tell Start from Update: Start must appear once, Update and
    // LateUpdate twice.
    Frames(2);
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                            "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeAndNeverUpdates) {
    auto& parent = TestScene().CreateRoot("Parent");
    parent.SetActive(false);
    // The component's own node is never switched off. Its parent's state alone holds back even
    // Awake.
    parent.AddChild("Child").AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, AncestorDeactivationDisablesAndReactivationEnablesWithoutSecondStart) {
    auto& parent = TestScene().CreateRoot("Parent");
    parent.AddChild("Child").AddComponent<Recorder>();
    Frames(1);
    // Drops the entries from waking and the first frame, leaving what the two SetActive calls
    // cause. A repeated Awake or Start would then stand out.
    calls.clear();
    parent.SetActive(false);
    Frames(1);
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentStillWakesButNeitherEnablesNorUpdates) {
    auto& node = TestScene().CreateRoot("A");
    node.SetActive(false);
    auto& recorder = node.AddComponent<Recorder>();
    // Disabling comes before the node's first activation. The other way round, OnEnable would
    // already have been logged by the time of the first check.
    recorder.SetEnabled(false);
    node.SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r.Awake"}));
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneComponentsWakeOnlyAfterTheWholeSceneIsBuilt) {
    // The builder logs between its two nodes. If components woke inside AddComponent, as they do
    // in a scene that is already running, "a.Awake" would come before "built a".
    engine->Scenes().Register("Built", [](engine::Scene& scene) {
        scene.CreateRoot("A").AddComponent<Recorder>("a");
        calls.push_back("built a");
        scene.CreateRoot("B").AddComponent<Recorder>("b");
    });
    engine->Scenes().LoadScene("Built");
    EXPECT_EQ(calls, (Calls{"built a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

// Takes its own node out of the scene's roots in the middle of the wake pass. A pass that walked
// the roots by index would then step over the node that moves into the free place.
class MovesItselfToPersistent : public engine::Component {
protected:
    void Awake() override { engine::Engine::Current().Scenes().DontDestroyOnLoad(GetNode()); }
};

TEST_F(LifecycleTest, ARootMovingItselfToThePersistentSceneWhileWakingSkipsNoOtherRoot) {
    engine->Scenes().Register("Moving", [](engine::Scene& scene) {
        scene.CreateRoot("Kept").AddComponent<MovesItselfToPersistent>();
        scene.CreateRoot("Next").AddComponent<Recorder>("next");
    });
    engine->Scenes().LoadScene("Moving");
    EXPECT_EQ(calls, (Calls{"next.Awake", "next.OnEnable"}));
}

class SelfDestroyer : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        engine::Engine::Current().Destroy(GetNode());
        // Destroy is deferred: the node is still there for the rest of the frame.
        calls.push_back(GetNode().Name() + " still here");
    }
};

TEST_F(LifecycleTest, DestroyInsideUpdateTakesEffectAtTheEndOfTheFrame) {
    auto& node = TestScene().CreateRoot("Doomed");
    node.AddComponent<Recorder>();
    // Added after the recorder, and updated after it: "r.Update" is expected before "Doomed still
    // here".
    auto& destroyer = node.AddComponent<SelfDestroyer>();
    engine::Ref<engine::Node> ref(node);
    // A second handle, on the component. Destroying the node must turn both handles null, though
    // Destroy is called for the node alone.
    engine::Ref<SelfDestroyer> component(destroyer);
    calls.clear();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(calls, (Calls{"r.Start", "r.Update", "Doomed still here", "r.LateUpdate", "r.OnDisable",
                            "r.OnDestroy"}));
    Frames(1);  // nothing dangles
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroyOfComponentAlone) {
    auto& node = TestScene().CreateRoot("A");
    auto& recorder = node.AddComponent<Recorder>();
    engine::Ref<Recorder> ref(recorder);
    engine->Destroy(recorder);
    // Destroy has been called but no frame has ended, so the handle still reads as set.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesSubtreeAndWakesTheCopy) {
    auto& scene = TestScene();
    // The template stands outside any scene and its recorder never wakes. The single Awake and
    // OnEnable pair therefore belongs to the copy.
    engine::Node templateNode("Item");
    templateNode.AddChild("Label").AddComponent<Recorder>("label");
    auto& parent = scene.CreateRoot("List");
    auto& copy = engine->Instantiate(templateNode, parent);
    EXPECT_EQ(copy.Path(), "List/Item(Clone)");
    ASSERT_NE(copy.Find("Label"), nullptr);
    EXPECT_NE(copy.Find("Label")->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(calls, (Calls{"label.Awake", "label.OnEnable"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesActiveNodesOfLoadedScenesIncludingPersistentOnes) {
    auto& scene = TestScene();
    auto& kept = scene.CreateRoot("Kept");
    auto& recorder = kept.AddComponent<Recorder>();
    // Has to come before the load, which would otherwise destroy the node. The recorder stays the
    // same object, so its address can be compared afterwards.
    engine->Scenes().DontDestroyOnLoad(kept);
    engine->Scenes().Register("Other", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Other");
    EXPECT_EQ(engine->FindObjectOfType<Recorder>(), &recorder);
    // An inactive node is left out of the default search and found when the argument is true.
    kept.SetActive(false);
    EXPECT_EQ(engine->FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<Recorder>(true), &recorder);
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButNotPersistentNodes) {
    auto& scene = TestScene();
    scene.CreateRoot("Gone").AddComponent<Recorder>("gone");
    auto& kept = scene.CreateRoot("Kept");
    kept.AddComponent<Recorder>("kept");
    engine->Scenes().DontDestroyOnLoad(kept);
    calls.clear();
    engine->Scenes().Register("Next", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Next");
    // Loading destroys the old scene at once, with no frame in between, and the kept recorder logs
    // nothing.
    EXPECT_EQ(calls, (Calls{"gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_NE(engine->Scenes().Find("Kept"), nullptr);
    EXPECT_EQ(engine->Scenes().Find("Gone"), nullptr);
}

TEST_F(LifecycleTest, NodePathsAndSiblingOrder) {
    auto& root = TestScene().CreateRoot("MainMenu");
    auto& shop = root.AddChild("ShopPanel");
    shop.AddChild("Buy");
    auto& first = root.AddChild("First");
    // Created second, at index 1; moving to 0 pushes ShopPanel back to 1.
    first.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0), &first);
    EXPECT_EQ(engine->Scenes().Find("MainMenu/ShopPanel/Buy")->Path(), "MainMenu/ShopPanel/Buy");
    EXPECT_EQ(engine->Scenes().Find("MainMenu/Nope"), nullptr);
    // A node placed under its own child would close a loop in the tree, so the call must throw.
    EXPECT_THROW(root.SetParent(shop), std::logic_error);
}

TEST_F(LifecycleTest, RectLayoutFollowsAnchorsPivotAndScale) {
    auto& root = TestScene().CreateRoot("Canvas");
    root.Rect().Stretch();  // the whole 540 x 960 screen
    auto& bar = root.AddChild("Bar");
    bar.Rect().anchorMin = {0.0f, 1.0f};
    bar.Rect().anchorMax = {1.0f, 1.0f};
    bar.Rect().pivot = {0.5f, 1.0f};
    // Both anchors lie on the top edge and span its width, so sizeDelta adds 0 to 540 across and
    // gives the full 100 in height. With the pivot at the top, the bar reaches from 960 down to
    // 860.
    bar.Rect().sizeDelta = {0.0f, 100.0f};
    EXPECT_EQ(bar.WorldRect(), (engine::Rect{0.0f, 860.0f, 540.0f, 100.0f}));
    auto& icon = bar.AddChild("Icon");
    icon.Rect().sizeDelta = {40.0f, 40.0f};
    // The pivot sits at (270, 960). Unscaled, the icon is centred in the bar at x 250 to 290 and y
    // 890 to 930. Halving its distances from the pivot gives x 260 to 280 and y 925 to 945.
    bar.Rect().localScale = {0.5f, 0.5f};
    // The bar shrinks about its top-centre pivot and takes the icon with it.
    EXPECT_EQ(icon.WorldRect(), (engine::Rect{260.0f, 925.0f, 20.0f, 20.0f}));
}

}  // namespace
