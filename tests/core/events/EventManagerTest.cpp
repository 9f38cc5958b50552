/*
 * Tests the event values, a list of listeners, and a bus that keeps listeners by event value. The
 * list comes first, without an engine: a raise works on the listeners present when it began, and
 * removal goes by the identity of the added action. The bus tests then run in a scene and cover
 * which bus is the registered Instance, how that changes with scene loads and copies, and how a
 * listener tied to an owner falls silent once the owner is destroyed. Calls are recorded in
 * vectors or counters, so a doubled call fails a test just as a missing one does.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/events/EVENTS.h"
#include "core/events/EventManager.h"
#include "core/events/QEvent.h"
#include "core/util/Corvanta.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

using vellora::EventManager;
using vellora::EVENTS;
using vellora::QAction;
using vellora::QEvent;
using Calls = std::vector<std::string>;

// The enum is reached through two namespaces, and both must name one type: a second enum with
// equal values would not be accepted where the first is expected.
static_assert(std::is_same_v<Corvanta::Vellora::EVENTS, vellora::EVENTS>);

// The numbers are written out so that inserting or reordering a value fails here. A stored 12, for
// example, must go on meaning ON_FOOD_BITE.
TEST(EventsTest, ValuesKeepTheirStoredNumbers) {
    const std::pair<EVENTS, int> table[] = {
        {EVENTS::NONE, -1},
        {EVENTS::ON_TOP_SELECTED, 0},
        {EVENTS::ON_BOTTOM_SELECTED, 1},
        {EVENTS::ON_SHOES_SELECTED, 2},
        {EVENTS::ON_CAPTION_SELECTED, 3},
        {EVENTS::ON_TRAVEL_COUNTRY_SELECTED, 4},
        {EVENTS::ON_TRAVEL_PHOTO_SELECTED, 5},
        {EVENTS::ON_MEME_TOPIC_SELECTED, 6},
        {EVENTS::ON_MEME_TEMPLATE_SELECTED, 7},
        {EVENTS::ON_MEME_SELECTED, 8},
        {EVENTS::ON_SKIP_TUTORIAL, 9},
        {EVENTS::ON_UPLOADED_POST_BACK_BUTTON_CLICKED, 10},
        {EVENTS::ON_UPLOAD_PANEL_VISIBLE, 11},
        {EVENTS::ON_FOOD_BITE, 12},
        {EVENTS::ON_BACK_BUTTON_CLICKED, 13},
    };
    for (auto [value, number] : table) EXPECT_EQ(static_cast<int>(value), number);
}

// --- the listener list

TEST(QEventTest, AListenerRemovingItselfWhileRaisedIsCalledOnceAndTheOthersStillRunInOrder) {
    QEvent event;
    Calls calls;
    QAction first = [&] { calls.push_back("first"); };
    // Declared before it is assigned, because the lambda captures the variable by reference and
    // passes it to RemoveListener when it runs.
    QAction leaving;
    leaving = [&] {
        calls.push_back("leaving");
        event.RemoveListener(leaving);
    };
    QAction last = [&] { calls.push_back("last"); };
    event.AddListener(first);
    event.AddListener(leaving);
    event.AddListener(last);

    // The removal happens in the middle of the walk through the list. It must not shift the
    // entries so that the last listener is passed over.
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "leaving", "last"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "last"}));
}

TEST(QEventTest, ChangesMadeDuringARaiseTakeEffectFromTheNext) {
    QEvent event;
    Calls calls;
    QAction late = [&] { calls.push_back("late"); };
    QAction removed = [&] { calls.push_back("removed"); };
    QAction changer = [&] {
        calls.push_back("changer");
        event.AddListener(late);
        event.RemoveListener(removed);
    };
    event.AddListener(changer);
    event.AddListener(removed);

    event.Invoke();
    EXPECT_EQ(calls, (Calls{"changer", "removed"})) << "the raise runs the list as it was when it began";
    // Taken out before the second raise, or it would run again and register the late listener a
    // second time.
    event.RemoveListener(changer);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"late"}));
}

TEST(QEventTest, ADuplicateIsCalledPerRegistrationAndOneRemovalTakesTheFirstOnly) {
    QEvent event;
    Calls calls;
    QAction a = [&] { calls.push_back("a"); };
    QAction b = [&] { calls.push_back("b"); };
    event.AddListener(a);
    event.AddListener(b);
    event.AddListener(a);
    event.AddListener(QAction{});  // an empty entry is skipped
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"a", "b", "a"}));

    // The list holds a, b, a and an empty entry. One removal takes the first a and leaves b before
    // a, so the order of the calls changes as well as their number.
    event.RemoveListener(a);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"b", "a"})) << "the first registration went, the later one stays";

    // A new action from an equal lambda is another listener; only the one added (or a copy) removes it.
    event.RemoveListener(QAction([&] { calls.push_back("b"); }));
    QAction copyOfB = b;
    event.RemoveListener(copyOfB);
    calls.clear();
    event.Invoke();
    // Removing the equal lambda changed nothing and removing the copy took out b, so a single a is
    // left.
    EXPECT_EQ(calls, (Calls{"a"}));

    // Dispose drops the remaining listener, and raising the event afterwards is still allowed.
    event.Dispose();
    calls.clear();
    event.Invoke();
    EXPECT_TRUE(calls.empty());
}

// --- the bus

class EventManagerTest : public testsupport::EngineTest {};

TEST_F(EventManagerTest, TriggerCallsOnlyTheListenersOfThatValueAndUnknownValuesDoNothing) {
    auto& bus = TestScene().CreateRoot("Bus").AddComponent<EventManager>();
    ASSERT_EQ(EventManager::Instance(), &bus);
    Calls calls;
    QAction onBite = [&] { calls.push_back("bite"); };
    QAction onSkip = [&] { calls.push_back("skip"); };
    // The second argument is the owner whose life bounds the listener. The bus names itself here,
    // so these listeners can last as long as it does.
    bus.AddListener(EVENTS::ON_FOOD_BITE, bus, onBite);
    bus.AddListener(EVENTS::ON_SKIP_TUTORIAL, bus, onSkip);

    bus.TriggerEvent(EVENTS::ON_FOOD_BITE);
    EXPECT_EQ(calls, (Calls{"bite"}));

    // Nothing was ever added under ON_MEME_SELECTED, so raising it and removing from it both have
    // to cope with a value that has no list of listeners.
    bus.TriggerEvent(EVENTS::ON_MEME_SELECTED);
    bus.RemoveListener(EVENTS::ON_MEME_SELECTED, onBite);
    bus.RemoveListener(EVENTS::ON_SKIP_TUTORIAL, onBite);  // registered, but under another value
    bus.TriggerEvent(EVENTS::ON_SKIP_TUTORIAL);
    EXPECT_EQ(calls, (Calls{"bite", "skip"}));

    // Under its own value the same action is found and removed, so the next bite adds nothing to
    // the calls.
    bus.RemoveListener(EVENTS::ON_FOOD_BITE, onBite);
    bus.TriggerEvent(EVENTS::ON_FOOD_BITE);
    EXPECT_EQ(calls, (Calls{"bite", "skip"}));
}

TEST_F(EventManagerTest, ASecondBusRemovesOnlyItsComponentAndTheFirstKeepsItsListeners) {
    auto& scene = TestScene();
    auto& first = scene.CreateRoot("First").AddComponent<EventManager>();
    int calls = 0;
    first.AddListener(EVENTS::ON_TOP_SELECTED, first, [&] { ++calls; });

    auto& otherNode = scene.CreateRoot("Other");
    // A Ref turns empty when its component is destroyed, so it can still be asked after the frame
    // that removes the second bus. A plain reference would dangle by then.
    engine::Ref<EventManager> second(otherNode.AddComponent<EventManager>());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(scene.Find("Other"), &otherNode) << "its object stays";
    EXPECT_EQ(EventManager::Instance(), &first);
    // Raised through Instance rather than through the first bus directly, to show that the
    // registered bus is the one that holds the listener.
    EventManager::Instance()->TriggerEvent(EVENTS::ON_TOP_SELECTED);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, TheNextScenesBusRegistersOnceTheFirstWasDestroyedWithItsScene) {
    engine->Scenes().Register("WithBus",
                              [](engine::Scene& scene) { scene.CreateRoot("Bus").AddComponent<EventManager>(); });
    engine->Scenes().LoadScene("WithBus");
    EventManager* first = EventManager::Instance();
    ASSERT_NE(first, nullptr);

    // Loading the scene again destroys the first bus. Its registration has to end with it, or the
    // new bus would find the place taken and be removed, as in the test above.
    engine->Scenes().LoadScene("WithBus");
    // Only the new pointer is examined from here on. The old one dangles, and comparing the two
    // would prove nothing, since a new object may get the same address.
    EventManager* next = EventManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsLive()) << "the new bus is registered, not removed as a second one";
    int calls = 0;
    next->AddListener(EVENTS::ON_BACK_BUTTON_CLICKED, *next, [&] { ++calls; });
    next->TriggerEvent(EVENTS::ON_BACK_BUTTON_CLICKED);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, ABusCopiedFromATemplateStartsWithoutTheTemplatesListeners) {
    auto& scene = TestScene();
    auto& templateNode = scene.CreateRoot("Template");
    // While its node is inactive the template's bus does not take the place of Instance, which
    // leaves it free for the copy activated below.
    templateNode.SetActive(false);
    auto& templateBus = templateNode.AddComponent<EventManager>();
    int calls = 0;
    templateBus.AddListener(EVENTS::ON_CAPTION_SELECTED, templateBus, [&] { ++calls; });

    auto& copy = engine->Instantiate(templateNode, scene);
    copy.SetActive(true);
    auto* bus = copy.GetComponent<EventManager>();
    ASSERT_EQ(EventManager::Instance(), bus);
    // A count of 1 here would mean that the listeners had been copied along with the component.
    bus->TriggerEvent(EVENTS::ON_CAPTION_SELECTED);
    EXPECT_EQ(calls, 0);
}

// A screen that counts an event on its own member, the way a listener runs its owner's code.
class CountingScreen : public engine::Component {
public:
    void Listen(EventManager& bus, EVENTS event) {
        // The lambda uses this without any check of its own. Passing the screen as owner is what
        // keeps the bus from calling it after the screen is gone.
        bus.AddListener(event, *this, [this] { ++heard; });
    }
    int heard = 0;
};

TEST_F(EventManagerTest, AListenerWhoseOwnerIsDestroyedIsNeverCalledAgain) {
    auto& scene = TestScene();
    auto& bus = scene.CreateRoot("Bus").AddComponent<EventManager>();
    auto& staying = scene.CreateRoot("Staying").AddComponent<CountingScreen>();
    engine::Node& leavingNode = scene.CreateRoot("Leaving");
    auto& leaving = leavingNode.AddComponent<CountingScreen>();
    staying.Listen(bus, EVENTS::ON_BACK_BUTTON_CLICKED);
    leaving.Listen(bus, EVENTS::ON_BACK_BUTTON_CLICKED);
    // Both screens are reached once first, so the silence of the destroyed one later cannot come
    // from a listener that was never registered.
    bus.TriggerEvent(EVENTS::ON_BACK_BUTTON_CLICKED);
    EXPECT_EQ(staying.heard, 1);
    EXPECT_EQ(leaving.heard, 1);

    // Gone without removing its listener: raising the event must not reach the freed screen (the sanitizer
    // build reports any touch of it).
    engine->Destroy(leavingNode);
    // The frame completes the destruction, and the Find below confirms it before the event is
    // raised again.
    Frames(1);
    ASSERT_EQ(scene.Find("Leaving"), nullptr);
    bus.TriggerEvent(EVENTS::ON_BACK_BUTTON_CLICKED);
    EXPECT_EQ(staying.heard, 2);

    // A listener the list keeps for its own still runs; the owned one of a later screen too.
    int unowned = 0;
    QEvent event;
    event.AddListener([&] { ++unowned; });
    auto& later = scene.CreateRoot("Later").AddComponent<CountingScreen>();
    event.AddListener(later, [&later] { ++later.heard; });
    event.Invoke();
    EXPECT_EQ(unowned, 1);
    EXPECT_EQ(later.heard, 1);
}

}  // namespace
