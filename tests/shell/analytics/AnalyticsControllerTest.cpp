/*
 * Tests how the analytics controller spreads an event over its adapters: the first active service
 * receives it inside the send call, and the others follow one per frame in the order of the
 * event's list. Recording adapters fill one shared record with the slot, the frame and the
 * parameters of what reaches them. Tests note the frame of a send, run enough frames and compare
 * the arrivals with it. The remaining tests cover what stops or shortens this path, such as
 * missing consent, bad indexes, empty slots, a destroyed controller or none at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/QAdjustManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/analytics/QAnalyticsEventCallHelper.h"
#include "shell/analytics/TriggerQAnalyticsOnClick.h"

namespace vellora {
namespace {

using E = ANALYTICS_EVENTS;
using S = ANALYTICS_SERVICE;
// (slot, frames after the send) of each delivery.
using Arrivals = std::vector<std::pair<int, std::int64_t>>;

// Holds both the pointer and a copy of the values. The pointer serves only to tell maps apart and
// must not be followed later, since the map may be gone once its send is finished.
struct Delivery {
    int slot;
    ANALYTICS_EVENTS event;
    std::int64_t frame;
    const AnalyticsParameters* map;  // as handed over
    std::optional<AnalyticsParameters> values;  // what it held at the hand-over
};

// The trace shows the order between starts and sends across all slots, which the deliveries alone
// cannot tell.
struct Record {
    std::vector<std::string> trace;  // "init N" and "send N", in call order
    std::vector<Delivery> deliveries;
};

// An adapter that writes down what it is asked to do.
class RecordingManager : public engine::Component, public IAnalyticsManageable {
public:
    // All adapters of a test write to the same record, which has to outlive them.
    RecordingManager(int slot, Record& record) : slot_(slot), record_(&record) {}

    // Optional hook that lets a test act from inside a delivery, for example by sending another
    // event.
    std::function<void(ANALYTICS_EVENTS)> onSend;

    void Init() override { record_->trace.push_back("init " + std::to_string(slot_)); }
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override {
        record_->trace.push_back("send " + std::to_string(slot_));
        record_->deliveries.push_back({slot_, event, engine::Time::FrameCount(), parameters,
                                       parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt});
        // Runs after the delivery is written down, so anything the hook sends is recorded behind
        // it.
        if (onSend) onSend(event);
    }

private:
    int slot_;
    Record* record_;
};

class AnalyticsControllerTest : public testsupport::EngineTest {
protected:
    // A controller with recording adapters in slots 0 to 4, not yet started.
    QAnalyticsController& Build() {
        engine::Node& node = TestScene().CreateRoot("Analytics");
        controller = &node.AddComponent<QAnalyticsController>();
        for (int slot = 0; slot < 5; ++slot) {
            // The adapter sits on a child node of the controller, and its place in the list equals
            // its slot number.
            managers.push_back(&node.AddChild("Service" + std::to_string(slot)).AddComponent<RecordingManager>(slot, record));
            controller->analyticsManagers.emplace_back(managers.back());
        }
        return *controller;
    }
    // The same, started.
    QAnalyticsController& Ready() {
        Build();
        Frames(1);
        // Drops the start-up entries, so tests see only what they cause themselves. The record is
        // emptied in place, and the adapters' pointers to it stay valid.
        record = {};
        return *controller;
    }

    // Sets the services of one event. The event's number is the index into the settings, so the
    // settings must be long enough.
    void SetList(ANALYTICS_EVENTS event, std::vector<ANALYTICS_SERVICE> services) {
        controller->eventSettings->analyticsEvent[static_cast<std::size_t>(event)].sendEventTo = std::move(services);
    }

    // Every delivery of `event`, counting frames from `sent`.
    Arrivals Received(ANALYTICS_EVENTS event, std::int64_t sent) const {
        // Frames are counted from the send: a pair of 3 and 1 means that slot 3 was reached one
        // frame after it.
        Arrivals received;
        for (const auto& delivery : record.deliveries) {
            if (delivery.event == event) received.emplace_back(delivery.slot, delivery.frame - sent);
        }
        return received;
    }

    std::shared_ptr<platform::MemorySettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    Record record;
    QAnalyticsController* controller = nullptr;
    std::vector<RecordingManager*> managers;
};

// The expected pairs follow from walking the list and giving each reached service the next frame.
// With slots 0 to 4 listed and only 0, 2 and 4 active, these arrive at frames 0, 1 and 2. A slot
// without a flag is skipped with an error and costs no frame. A slot that has a flag but no
// adapter ends the fan-out, so slot 2 behind it gets nothing.
TEST_F(AnalyticsControllerTest, FanOutReachesOneActiveServicePerFrameInListOrder) {
    const struct {
        const char* name;
        std::vector<ANALYTICS_SERVICE> list;
        std::vector<int> active;
        Arrivals expected;
        const char* error;
    } cases[] = {
        {"all five", {S(0), S(1), S(2), S(3), S(4)}, {1, 1, 1, 1, 1, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, nullptr},
        {"inactive costs no frame", {S(0), S(1), S(2), S(3), S(4)}, {1, 0, 1, 0, 1, 0}, {{0, 0}, {2, 1}, {4, 2}}, nullptr},
        {"first entry inactive", {S(1), S(3), S(0)}, {1, 0, 1, 1, 1, 0}, {{3, 0}, {0, 1}}, nullptr},
        {"slot past the adapters stops", {S(1), S(5), S(2)}, {1, 1, 1, 1, 1, 1}, {{1, 0}},
         "[QAnalytics]: Array out of bound! check analyticsManagers array!"},
        {"slot past the flags is skipped", {S(2), S(7), S(4)}, {1, 1, 1, 1, 1, 0}, {{2, 0}, {4, 1}},
         "[QAnalytics]: Array out of bound! check QAnalyticsProjectSetting array!"},
        {"nothing active", {S(0), S(1)}, {0, 0, 0, 0, 0, 0}, {}, nullptr},
        {"empty list", {}, {1, 1, 1, 1, 1, 0}, {}, nullptr},
    };
    Ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        SetList(E::LEVEL_UP, c.list);
        // The number of flags matters as well as their values: with six of them, slot 5 has a flag
        // but no adapter, and slot 7 has neither.
        controller->projectSetting->activeServices.assign(c.active.begin(), c.active.end());
        testsupport::LogCapture log;
        const std::int64_t sent = engine::Time::FrameCount();
        controller->SendEvent(E::LEVEL_UP, AnalyticsParameters{{"level", 3}});
        // Checked before any frame runs, which shows that the first active service is served by
        // the call itself.
        EXPECT_EQ(record.deliveries.size(), c.expected.empty() ? 0u : 1u) << "first service inside the call";
        // More frames than five services need, so a delivery too many would show up as well.
        Frames(8);
        EXPECT_EQ(Received(E::LEVEL_UP, sent), c.expected);
        if (c.error) {
            EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        } else {
            EXPECT_TRUE(log.Errors().empty());
        }
    }
}

// Several sends in one frame must each keep their own place in their own list. If the position
// were shared, one send would move another forward.
TEST_F(AnalyticsControllerTest, FanOutsInterleaveWithoutDisturbingEachOther) {
    Ready();
    SetList(E::TUTORIAL_BEGIN, {S(0), S(1), S(2)});
    SetList(E::LOGIN, {S(2), S(0)});
    SetList(E::TUTORIAL_COMPLETE, {S(0), S(1), S(2)});
    SetList(E::SIGN_UP, {S(3), S(4)});
    // An adapter that sends while it receives starts a fan-out inside another one.
    managers[1]->onSend = [this](ANALYTICS_EVENTS event) {
        // The check on the event matters, because slot 1 also receives TUTORIAL_BEGIN and must not
        // send for that one.
        if (event == E::TUTORIAL_COMPLETE) controller->SendEvent(E::SIGN_UP);
    };

    const std::int64_t sent = engine::Time::FrameCount();
    controller->SendEvent(E::TUTORIAL_BEGIN);
    controller->SendEvent(E::LOGIN);
    controller->SendEvent(E::TUTORIAL_COMPLETE);
    // Each of the three sends has reached the first service of its list, in the order of the
    // calls.
    EXPECT_EQ(record.trace, (std::vector<std::string>{"send 0", "send 2", "send 0"}));
    Frames(5);

    EXPECT_EQ(Received(E::TUTORIAL_BEGIN, sent), (Arrivals{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(Received(E::LOGIN, sent), (Arrivals{{2, 0}, {0, 1}}));
    EXPECT_EQ(Received(E::TUTORIAL_COMPLETE, sent), (Arrivals{{0, 0}, {1, 1}, {2, 2}}));
    // This event was sent from slot 1's delivery at frame 1, so its first service gets it in that
    // same frame and the next one at frame 2.
    EXPECT_EQ(Received(E::SIGN_UP, sent), (Arrivals{{3, 1}, {4, 2}}));
}

// The services of one send share one map, and different sends have different ones. The controller
// must therefore copy the sender's map when the send is made, as later slots read it frames after
// the sender has changed it.
TEST_F(AnalyticsControllerTest, EverySendHasItsOwnMapSharedUnchangedByItsServices) {
    Ready();
    AnalyticsParameters map = {{"days", 2}};
    controller->SendEvent(E::TOTAL_DAYES_PLAYED, map);
    map[0].second = 3;  // the sender reuses its map at once
    controller->SendEvent(E::TOTAL_DAYES_PLAYED, map);
    map.clear();
    controller->SendEvent(E::TUTORIAL_BEGIN);
    Frames(5);

    // Three sends to five services each make 15 deliveries.
    ASSERT_EQ(record.deliveries.size(), 15u);
    const AnalyticsParameters* first = nullptr;
    const AnalyticsParameters* second = nullptr;
    for (const auto& delivery : record.deliveries) {
        SCOPED_TRACE(delivery.slot);
        if (delivery.event == E::TUTORIAL_BEGIN) {
            EXPECT_EQ(delivery.map, nullptr);
            continue;
        }
        ASSERT_TRUE(delivery.values);
        // The value tells the two sends apart: the first carried 2 days and the second 3.
        const bool isFirst = std::get<std::int32_t>((*delivery.values)[0].second) == 2;
        // Refers to whichever pointer belongs to this send. It is filled by the first delivery and
        // compared with the later ones.
        const AnalyticsParameters*& seen = isFirst ? first : second;
        if (!seen) seen = delivery.map;
        EXPECT_EQ(delivery.map, seen) << "one map for all services of a send";
        EXPECT_EQ(*delivery.values, (AnalyticsParameters{{"days", isFirst ? 2 : 3}}));
    }
    // Both maps are alive at the same time, since the sends start in one frame, so different
    // addresses do mean different maps.
    EXPECT_NE(first, second);
}

// An event number is checked against two limits, the length of the settings and the event table
// with its 78 entries. Number 80 lies within 100 settings records and is still refused, while a
// short settings list refuses events that the table knows.
TEST_F(AnalyticsControllerTest, AnEventOutsideTheSettingsSendsNothing) {
    Ready();
    const struct {
        const char* name;
        int records;
        int event;
    } cases[] = {
        {"past shorter settings", 10, static_cast<int>(E::LEVEL_UP)},
        {"past the event table", 78, 78},
        {"negative", 78, -1},
        {"past the event table, longer settings", 100, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new settings, so the length of one list does not carry over to the next.
        controller->eventSettings = std::make_shared<QAnalyticsEventSettings>();
        controller->eventSettings->analyticsEvent.resize(static_cast<std::size_t>(c.records));
        testsupport::LogCapture log;
        controller->SendEvent(static_cast<ANALYTICS_EVENTS>(c.event));
        Frames(5);
        EXPECT_TRUE(record.deliveries.empty());
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"[QAnalytics]: Array out of bound! check analytics settings!"});
    }
}

// Sending is allowed unless a 0 is stored, so a player who has not been asked yet counts as
// agreeing.
TEST_F(AnalyticsControllerTest, ConsentDecidesWhetherAnythingIsSent) {
    Ready();
    const struct {
        std::optional<int> stored;
        bool sent;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}};
    for (const auto& c : cases) {
        // Clears the answer of the case before, as otherwise a case without a stored value would
        // see the old one.
        store->DeleteAll();
        if (c.stored) store->SetInt("UseAnalytics", *c.stored);
        record = {};
        controller->SendEvent(E::MUSIC_TOGGLE, AnalyticsParameters{{"status", true}});
        Frames(5);
        EXPECT_EQ(record.deliveries.size(), c.sent ? 5u : 0u) << (c.stored ? *c.stored : -1);
    }

    store->DeleteAll();
    QAnalyticsController::DisableAnalytics();
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(store->GetInt("UseAnalytics", -1), 0);
    EXPECT_FALSE(QAnalyticsProjectSetting::UseAnalytics());
    record = {};
    QAnalyticsController::SendApplicationQuitEvent();
    Frames(5);
    EXPECT_TRUE(record.deliveries.empty());
    QAnalyticsProjectSetting::SetUseAnalytics(true);
    EXPECT_EQ(store->GetInt("UseAnalytics", -1), 1);
}

TEST_F(AnalyticsControllerTest, WithoutAControllerASendIsLoggedAndDropped) {
    testsupport::LogCapture log;
    EXPECT_EQ(QAnalyticsController::Instance(), nullptr);
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SINK, "VelloraCoin", 10.0f, "ItemUnlocked",
                                            "game_item_purchase");
    QAnalyticsController::SendApplicationQuitEvent();
    // Three calls, with the plain lookup of the instance among them, leave three equal errors and
    // none of them fails harder than that.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(3, "AnalyticsManager not initialized!!"));
}

TEST_F(AnalyticsControllerTest, ResourceEventsCarryTheirFiveParametersInOrder) {
    Ready();
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, "VelloraMoney", 2.5f, "purchase", "pack_1");
    // No frame has run, so the only delivery is the one made inside the call.
    ASSERT_EQ(record.deliveries.size(), 1u);
    EXPECT_EQ(record.deliveries[0].event, E::NEW_RESOURCE_EVENT);
    EXPECT_EQ(*record.deliveries[0].values, (AnalyticsParameters{
                                                {"flowType", platform::AnalyticsEnumValue{1, "SOURCE"}},
                                                {"currency", std::string("VelloraMoney")},
                                                {"amount", 2.5f},
                                                {"itemType", std::string("purchase")},
                                                {"itemId", std::string("pack_1")},
                                            }));
    QAnalyticsController::SendApplicationQuitEvent();
    // The last delivery is the first service of this second send; the other services of both sends
    // are still waiting for their frames.
    EXPECT_EQ(record.deliveries.back().event, E::APPLICATION_QUIT);
    EXPECT_EQ(record.deliveries.back().map, nullptr);
}

// A send may come before the controller has had its first frame. It then has to start the adapters
// itself, and the regular start afterwards must not do so again.
TEST_F(AnalyticsControllerTest, AdaptersAreInitialisedOnceInSlotOrderBeforeTheirFirstEvent) {
    Build();
    // The placeholder adapter fails to start; the adapters after it still start.
    auto& placeholder = controller->GetNode().AddChild("Placeholder").AddComponent<QAdjustManager>();
    // Takes over slot 1, so the recording adapter built for that slot is no longer reached and
    // leaves nothing in the trace.
    controller->analyticsManagers[1] = &placeholder;
    controller->analyticsManagers.emplace_back();  // BRX_ANALYTICS: no adapter

    testsupport::LogCapture log;
    controller->SendEvent(E::GAME_STARTED);  // before the controller's first frame
    Frames(2);
    // Each start appears once, and all of them stand before the first send. The failed start in
    // slot 1 did not keep slots 2 to 4 from starting.
    EXPECT_EQ(record.trace, (std::vector<std::string>{"init 0", "init 2", "init 3", "init 4", "send 0", "send 2"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[QAnalytics]: Init of the analytics manager in slot 1 failed: "
                                                     "QAdjustManager.Init is not implemented"});
}

TEST_F(AnalyticsControllerTest, AnEmptyOrDestroyedSlotIsSkippedWithoutAFrame) {
    Ready();
    // The destroy takes effect with this frame, so the adapter pointer kept for slot 2 must not be
    // used from here on.
    engine->Destroy(static_cast<engine::Component&>(*managers[2]));
    Frames(1);
    testsupport::LogCapture log;
    const std::int64_t sent = engine::Time::FrameCount();
    controller->SendEvent(E::FEED_PANEL_OPEN);
    Frames(5);
    // Slot 3 arrives at frame 2, the frame slot 2 would have had: the empty slot moves the later
    // ones forward.
    EXPECT_EQ(Received(E::FEED_PANEL_OPEN, sent), (Arrivals{{0, 0}, {1, 1}, {3, 2}, {4, 3}}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[QAnalytics]: No analytics manager in slot 2!"});
}

// A second controller removes itself and leaves the first in place, also across a scene load. A
// fan-out that is still running ends with the controller it belongs to.
TEST_F(AnalyticsControllerTest, OneControllerSurvivesSceneLoadsAndItsEndStopsItsFanOuts) {
    Ready();
    auto& second = TestScene().CreateRoot("Second").AddComponent<QAnalyticsController>();
    // Sharing the adapters makes a wrong start visible, because an Init by the second controller
    // would land in the record.
    second.analyticsManagers = controller->analyticsManagers;
    Frames(1);
    // Only the component is gone; its node is still found under its name.
    EXPECT_EQ(TestScene().Find("Second")->GetComponent<QAnalyticsController>(), nullptr);
    EXPECT_TRUE(record.trace.empty()) << "the second controller initialised nothing";

    engine->Scenes().Register("Other", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Other");
    EXPECT_EQ(QAnalyticsController::Instance(), controller);

    controller->SendEvent(E::SHOP_PANEL_OPEN);
    Frames(1);
    // One delivery came from the call and one from the frame after it, so slots 2 to 4 are still
    // to come when the controller is destroyed.
    EXPECT_EQ(record.deliveries.size(), 2u);
    // The destroy takes effect at the end of the next frame, which still reaches slot 2.
    engine->Destroy(controller->GetNode());
    Frames(5);
    // Slot 2 is the last to be served; slots 3 and 4 get nothing although enough frames have
    // passed.
    EXPECT_EQ(record.deliveries.size(), 3u);
}

TEST_F(AnalyticsControllerTest, PreparedEventsAndButtonsSendThroughTheController) {
    Ready();
    auto container = std::make_shared<QAnalyticsEventContainer>();
    // Two calls with the same key build one event with two parameters, in the order they were
    // added.
    container->AddInt("pack", E::LEVEL_PACK_PURCHASED, "level", 4);
    container->AddInt("pack", E::LEVEL_PACK_PURCHASED, "packID", 2);
    engine::Node& panel = TestScene().CreateRoot("Shop");
    auto& helper = panel.AddComponent<QAnalyticsEventCallHelper>();
    helper.eventContainer = container;

    helper.SendEvent("pack");
    ASSERT_EQ(record.deliveries.size(), 1u);
    EXPECT_EQ(record.deliveries[0].event, E::LEVEL_PACK_PURCHASED);
    EXPECT_EQ(*record.deliveries[0].values, (AnalyticsParameters{{"level", 4}, {"packID", 2}}));
    ASSERT_TRUE(helper.entry);
    EXPECT_EQ(helper.entry->analyticsEvent, E::LEVEL_PACK_PURCHASED);
    // An unknown key sends nothing: the count of 5 below comes from the first event alone, one
    // delivery for each slot.
    helper.SendEvent("missing");
    Frames(5);
    EXPECT_EQ(record.deliveries.size(), 5u);

    record = {};
    engine::Node& buttonNode = panel.AddChild("Search");
    auto& button = buttonNode.AddComponent<engine::Button>();
    auto& trigger = buttonNode.AddComponent<TriggerQAnalyticsOnClick>();
    trigger.analyticsEvent = E::SEARCH_BUTTON_CLICKED;
    // Lets the trigger start and attach itself to the button before the press.
    Frames(1);
    button.Press();
    ASSERT_EQ(record.deliveries.size(), 1u);
    EXPECT_EQ(record.deliveries[0].event, E::SEARCH_BUTTON_CLICKED);
    EXPECT_EQ(record.deliveries[0].map, nullptr);
    engine->Destroy(static_cast<engine::Component&>(trigger));
    Frames(5);
    button.Press();
    // The first press has reached all five services by now, and the press after the trigger's end
    // adds nothing.
    EXPECT_EQ(record.deliveries.size(), 5u);
}

}  // namespace
}  // namespace vellora
