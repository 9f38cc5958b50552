/*
 * Checks how singletons of three kinds are found, made and replaced: components built on
 * SerializedSingleton, components built on CloudSaveSingleton, and data assets looked up among the
 * loaded ones. The component tests compare the addresses that Instance() returns, then check which
 * scene holds the node, what it is called and how many components exist. Loading another scene
 * destroys what the old one held, which separates instances in the persistent scene from those
 * placed in an ordinary one. Where an object is destroyed or rejected, a frame is run before its
 * state is read.
 */
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/singletons/CloudSaveSingleton.h"
#include "core/singletons/LoadedDataAssets.h"
#include "core/singletons/SerializedSingleton.h"
#include "core/singletons/SingletonDataAsset.h"
#include "core/singletons/WaitAndExecute.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

using vellora::CloudSaveSingleton;
using vellora::SerializedSingleton;

class Service : public SerializedSingleton<Service> {
public:
    // The expected node names come from this text: SerializedSingleton adds " (Singleton)" to it,
    // while CloudSaveSingleton uses it bare.
    static constexpr std::string_view TypeName = "Service";
};

// Asks for its own instance while it wakes, as services that wire themselves up do.
class SelfAsking : public SerializedSingleton<SelfAsking> {
public:
    static constexpr std::string_view TypeName = "SelfAsking";
    SelfAsking* seenInAwake = nullptr;

protected:
    // Calls Instance() again from inside the Instance() call that is creating this component, so
    // the lookup has to be re-entrant and must already know the half-made component.
    void Awake() override { seenInAwake = &Instance(); }
};

class SaveManager : public CloudSaveSingleton<SaveManager> {
public:
    static constexpr std::string_view TypeName = "SaveManager";
};

class SingletonTest : public testsupport::EngineTest {
protected:
    void LoadScene(const std::string& name) {
        // The scene builder is empty, so nothing in the new scene can be mistaken for a singleton.
        // The check lets a test load the same name twice without registering it again.
        if (!engine->Scenes().IsRegistered(name)) engine->Scenes().Register(name, [](engine::Scene&) {});
        engine->Scenes().LoadScene(name);
    }
    engine::Scene& Persistent() { return engine->Scenes().PersistentScene(); }
};

// --- SerializedSingleton

TEST_F(SingletonTest, AskingTwiceGivesOneComponentOnOneNamedPersistentObject) {
    TestScene();
    auto& first = vellora::WaitAndExecute::Instance();
    auto& second = vellora::WaitAndExecute::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(engine->FindObjectsOfType<vellora::WaitAndExecute>().size(), 1u);
    EXPECT_EQ(first.GetNode().Name(), "WaitAndExecute (Singleton)");
    EXPECT_EQ(first.GetNode().GetScene(), &Persistent());
    EXPECT_TRUE(first.IsLive());

    LoadScene("Other");
    EXPECT_EQ(&vellora::WaitAndExecute::Instance(), &first) << "survives the scene change";
}

TEST_F(SingletonTest, WithNoSceneLoadedTheObjectIsMadeInThePersistentScene) {
    ASSERT_EQ(engine->Scenes().ActiveScene(), nullptr);
    auto& service = Service::Instance();
    EXPECT_EQ(service.GetNode().GetScene(), &Persistent());
    EXPECT_EQ(service.GetNode().Name(), "Service (Singleton)");
}

TEST_F(SingletonTest, AComponentFoundInASceneIsReturnedAsItIsAndLookedUpAgainOnceDestroyed) {
    auto& placed = TestScene().CreateRoot("Placed").AddComponent<Service>();
    EXPECT_EQ(&Service::Instance(), &placed);
    EXPECT_EQ(placed.GetNode().GetScene(), engine->Scenes().ActiveScene()) << "not moved to the persistent scene";

    // The scene change destroys the held component; the next request must not hand it out again.
    LoadScene("Other");
    auto& made = Service::Instance();
    EXPECT_TRUE(made.IsLive());
    EXPECT_EQ(made.GetNode().Name(), "Service (Singleton)");
    EXPECT_EQ(engine->FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SingletonTest, AComponentAskingForItselfWhileItWakesGetsItself) {
    TestScene();
    auto& instance = SelfAsking::Instance();
    EXPECT_EQ(instance.seenInAwake, &instance);
    // A nested request that failed to see the waking component would have made a second one, which
    // this count would show.
    EXPECT_EQ(engine->FindObjectsOfType<SelfAsking>().size(), 1u);
}

TEST_F(SingletonTest, CallsFromTwoThreadsAtOnceMakeOneInstance) {
    TestScene();
    Service* seen[2] = {nullptr, nullptr};
    std::thread other([&] { seen[1] = &Service::Instance(); });
    seen[0] = &Service::Instance();
    // The join must come before the comparison: it orders the other thread's write to seen[1]
    // before the read here. Each thread writes its own element, so the array needs no lock.
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(engine->FindObjectsOfType<Service>().size(), 1u);
}

// --- CloudSaveSingleton

TEST_F(SingletonTest, CloudSaveInstanceIsMadeOnceOnAnObjectNamedAfterTheTypeAndSurvivesSceneChanges) {
    TestScene();
    auto& manager = SaveManager::Instance();
    EXPECT_EQ(&SaveManager::Instance(), &manager);
    EXPECT_EQ(manager.GetNode().Name(), "SaveManager");
    EXPECT_EQ(manager.GetNode().GetScene(), &Persistent());
    LoadScene("Other");
    EXPECT_EQ(&SaveManager::Instance(), &manager);
}

TEST_F(SingletonTest, ASecondCloudSaveComponentRemovesItsWholeObjectAndTheFirstGoesOn) {
    auto& scene = TestScene();
    auto& first = scene.CreateRoot("First").AddComponent<SaveManager>();
    // No Instance() call has been made yet: adding the component is enough to register it and move
    // its node out of the test scene.
    EXPECT_EQ(first.GetNode().GetScene(), &Persistent()) << "the first registers and survives scene changes";

    auto& secondNode = scene.CreateRoot("Second");
    // Weak handles are taken before the component is added, because the plain references to the
    // node and its child can't be used once the object is gone.
    engine::Ref<engine::Node> secondRef(secondNode);
    engine::Ref<engine::Node> child(secondNode.AddChild("Child"));
    secondNode.AddComponent<SaveManager>();
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(child);
    EXPECT_EQ(&SaveManager::Instance(), &first);
    EXPECT_TRUE(first.IsLive());
}

TEST_F(SingletonTest, AfterTheRegisteredCloudSaveComponentIsDestroyedANewOneRegisters) {
    auto& scene = TestScene();
    auto& first = scene.CreateRoot("First").AddComponent<SaveManager>();
    engine->Destroy(first.GetNode());
    // Lets the destruction take effect before the next component wakes and looks for a registered
    // one.
    Frames(1);
    auto& next = scene.CreateRoot("Next").AddComponent<SaveManager>();
    // A component taken for a duplicate is gone after a frame, as in the test above, so liveness
    // is checked only after one has run.
    Frames(1);
    EXPECT_TRUE(next.IsLive()) << "not taken for a second one";
    EXPECT_EQ(&SaveManager::Instance(), &next);
}

// --- SingletonDataAsset

class Catalogue : public vellora::SingletonDataAsset<Catalogue> {
public:
    explicit Catalogue(std::string name) : name(std::move(name)) {}
    std::string name;
};

class Unrelated : public engine::Object {};

TEST_F(SingletonTest, DataAssetIsTheFirstLoadedOfItsTypeAndIsLookedUpAgainOnceDestroyed) {
    EXPECT_EQ(Catalogue::Instance(), nullptr) << "nothing loaded";

    Unrelated unrelated;
    // Registered first on purpose: the lookup has to skip an asset of another type and not merely
    // take the first entry.
    vellora::LoadedDataAssets::Register(unrelated);
    EXPECT_EQ(Catalogue::Instance(), nullptr);

    auto first = std::make_unique<Catalogue>("first");
    auto second = std::make_unique<Catalogue>("second");
    vellora::LoadedDataAssets::Register(*first);
    vellora::LoadedDataAssets::Register(*second);
    // Registering the same asset twice must leave no second entry behind, or the lookup after
    // first.reset() could still reach the destroyed object.
    vellora::LoadedDataAssets::Register(*first);
    EXPECT_EQ(Catalogue::Instance(), first.get());

    // The test owns the assets and the registry only refers to them, so destroying one must also
    // end its part in the lookup.
    first.reset();
    ASSERT_NE(Catalogue::Instance(), nullptr);
    EXPECT_EQ(Catalogue::Instance()->name, "second");
    second.reset();
    EXPECT_EQ(Catalogue::Instance(), nullptr);
}

}  // namespace
