/*
 * Exercises the gateway between the game and its backend client: start-up, the callers that wait
 * for the client to become ready, the cloud file query, the current user, email lookup and stats.
 * Tests take the gateway from Backend() or ReadyBackend(), steer the scripted service through
 * backend->Control() (hold an operation, fail its next call, list its calls) and then run Settle()
 * so that pending answers arrive. Callbacks write into locals that the assertions read afterwards.
 * An assertion placed before Settle() therefore shows that nothing was answered inside the call
 * itself.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/OnlineServicesFixture.h"
#include "core/services/BeamableManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/standinkit/DeviceFile.h"

namespace {

using vellora::BeamableManager;

class BeamableManagerTest : public testsupport::OnlineServicesTest {
protected:
    // A device whose backend client is ready, as the gateway's own start makes it.
    BeamableManager& ReadyBackend() {
        // The gateway turns active only when the answer to WhenReady has been delivered, hence the
        // Settle() before the check. Tests that hold or fail WhenReady must script that first and
        // call Backend() directly.
        auto& gateway = Backend();
        Settle();
        EXPECT_TRUE(gateway.active);
        return gateway;
    }
    // Puts `files` into the current user's cloud folder and lets cloud saving upload them.
    void UploadToCloud(const std::vector<std::string>& files) {
        backend->StartCloudSaving(1, {}, {});
        Settle();
        for (const auto& file : files) platform::DeviceFile::Write(backend->LocalCloudFolder() / file, "data");
        // Writing a file is not enough for the callers: they count on the upload having happened
        // after this two-second step of the test clock and the Settle() that follows it.
        clock->AdvanceSeconds(2);
        Settle();
    }
};

TEST_F(BeamableManagerTest, OneComponentNamedAfterItSurvivesSceneLoads) {
    auto& first = Backend();
    EXPECT_EQ(first.GetNode().Name(), "BeamableManager");
    EXPECT_EQ(&BeamableManager::Instance(), &first);
    auto& second = TestScene().CreateRoot("Another").AddComponent<BeamableManager>();
    // The plain reference may dangle once the scene has changed, so the duplicate is watched
    // through a Ref, which tests false when its component is gone.
    engine::Ref<BeamableManager> secondRef(second);
    engine->Scenes().Register("Next", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Next");
    Settle();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&BeamableManager::Instance(), &first);
    EXPECT_TRUE(first.active);
    // Two components existed, yet WhenReady was asked once, so the duplicate went away without
    // starting a client of its own.
    EXPECT_EQ(backend->Control().CallsOf("WhenReady").size(), 1u) << "only the first one starts";
}

TEST_F(BeamableManagerTest, StartSetsTheHandlesAndWaitingInitsRunInCallOrder) {
    // The hold has to come before the gateway starts. Otherwise the first Settle() would deliver
    // the ready answer and neither Init would be seen waiting.
    backend->Control().Hold("WhenReady");
    auto& gateway = Backend();
    std::vector<std::string> order;
    // The flag is read when the callback runs, not when it is queued, which proves that `active`
    // is set before the first waiter is called.
    gateway.Init([&] { order.push_back(gateway.active ? "first, active" : "first, not active"); });
    gateway.Init([&] { order.push_back("second"); });
    Settle();
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(gateway.active);
    EXPECT_EQ(gateway.userId(), 0);
    // One question answers every waiter, so the order holds however the service orders its answers.
    ASSERT_EQ(backend->Control().Held().size(), 1u);
    backend->Control().ReleaseAll();
    // ReleaseAll() lets out what is already held; switching the hold off as well lets any later
    // WhenReady through.
    backend->Control().Hold("WhenReady", false);
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"first, active", "second"}));
    EXPECT_EQ(gateway.backendClient, backend);
    EXPECT_EQ(gateway.cloudSavingService, backend);
    EXPECT_EQ(gateway.userId(), backend->CurrentUser().id);
    EXPECT_NE(gateway.userId(), 0);

    // Even with a ready client Init defers its callback: `order` still has two entries after the
    // call, and the third arrives with Settle(). Callers may rely on their own code finishing
    // first.
    gateway.Init([&] { order.push_back("later"); });
    EXPECT_EQ(order.size(), 2u) << "never inside the call";
    Settle();
    EXPECT_EQ(order.back(), "later");
}

TEST_F(BeamableManagerTest, AFailedReadyTellsWhoCanHearItAndTheOthersWaitForTheNextAttempt) {
    backend->Control().FailNext("WhenReady", 1, "no connection", 503);
    auto& gateway = Backend();
    Frames(1);  // the gateway starts and asks
    std::vector<std::string> heard;
    // Without an error callback this waiter cannot be told of the failure, so it stays queued
    // instead of being dropped.
    gateway.Init([&] { heard.push_back("silent waiter ran"); });
    gateway.Init([&] { heard.push_back("never"); }, [&](const platform::BackendError& error) {
        heard.push_back("told: " + error.message + " " + std::to_string(error.status));
    });
    Settle();
    EXPECT_EQ(heard, std::vector<std::string>{"told: no connection 503"});
    EXPECT_FALSE(gateway.active);

    // An Init without callbacks is enough to start another attempt. Its success runs the waiter
    // kept from the failed one, while the waiter that was told has left the queue, so "never" does
    // not show up.
    gateway.Init();
    Settle();
    EXPECT_TRUE(gateway.active);
    EXPECT_EQ(heard, (std::vector<std::string>{"told: no connection 503", "silent waiter ran"}));
}

TEST_F(BeamableManagerTest, CloudDataListAnswersOnceAfterTheClientIsReadyWithTheFolderState) {
    backend->Control().Hold("WhenReady");
    auto& gateway = Backend();
    std::vector<bool> answers;
    gateway.GetCloudDataList([&](bool hasFiles) { answers.push_back(hasFiles); });
    Settle();
    EXPECT_TRUE(answers.empty());
    backend->Control().ReleaseAll();
    backend->Control().Hold("WhenReady", false);
    Settle();
    // Comparing the whole vector checks the value and also that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<bool>{false});  // an empty folder

    // The second round writes the first file again and adds the .bak, so the folder holds one file
    // and then two. The answer only says whether there are files, hence true both times.
    for (const auto& files : {std::vector<std::string>{"velloraData.vlr"},
                              std::vector<std::string>{"velloraData.vlr", "velloraData.vlr.bak"}}) {
        UploadToCloud(files);
        answers.clear();
        gateway.GetCloudDataList([&](bool hasFiles) { answers.push_back(hasFiles); });
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{true}) << files.size() << " files";
    }
}

// The start-up's cloud load waits on this answer: a failure must reach it, and never as "no files", which
// would start the player over.
TEST_F(BeamableManagerTest, AFailedManifestQueryAnswersAsAFailure) {
    auto& gateway = ReadyBackend();
    backend->Control().FailNext("EnsureRemoteManifest", 1, "manifest unavailable", 500);
    int listed = 0;
    std::optional<platform::BackendError> failure;
    gateway.GetCloudDataList([&](bool) { ++listed; }, [&](const platform::BackendError& error) { failure = error; });
    Settle();
    EXPECT_EQ(listed, 0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "manifest unavailable");
}

TEST_F(BeamableManagerTest, AQueryWaitingForAClientThatFailsToBecomeReadyAnswersAsAFailure) {
    // The failure is set before the gateway starts, so the query is still waiting for the client
    // when it strikes. Status 503 shows that the error of WhenReady itself is passed on to the
    // query.
    backend->Control().FailNext("WhenReady", 1, "no connection", 503);
    auto& gateway = Backend();
    int listed = 0;
    std::optional<platform::BackendError> failure;
    gateway.GetCloudDataList([&](bool) { ++listed; }, [&](const platform::BackendError& error) { failure = error; });
    Settle();
    EXPECT_EQ(listed, 0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 503);
}

// Sign-in, sign-up and log-out happen inside the client after start; the gateway's user follows them.
TEST_F(BeamableManagerTest, UserAndIdFollowTheSignedInUser) {
    auto& gateway = ReadyBackend();
    // Copied now, because userId() will report a different user after the token is applied.
    const auto guestId = gateway.userId();
    EXPECT_FALSE(gateway.IsUserLoggedIn());

    backend->RegisterEmail("ann@example.com", "secret1", {}, {});
    Settle();
    EXPECT_TRUE(gateway.IsUserLoggedIn());
    EXPECT_EQ(gateway.user().email, "ann@example.com");

    std::string token;
    // Switching users takes two steps: CreateUser only yields a token, and ApplyToken makes that
    // user current. The Settle() between them is needed because the token arrives through a
    // callback.
    backend->CreateUser([&](const std::string& created) { token = created; }, {});
    Settle();
    backend->ApplyToken(token, {}, {});
    Settle();
    EXPECT_NE(gateway.userId(), guestId);
    EXPECT_EQ(gateway.userId(), backend->CurrentUser().id);
    // The new user has registered no email, so the answer goes back to false: it is worked out
    // from the current user and not remembered from the earlier registration.
    EXPECT_FALSE(gateway.IsUserLoggedIn());
}

TEST_F(BeamableManagerTest, EmailRegisteredIsTheOppositeOfAvailable) {
    auto& gateway = ReadyBackend();
    backend->RegisterEmail("ann@example.com", "secret1", {}, {});
    Settle();
    struct Case {
        std::string email;
        bool registered;
    };
    // Only the lower-case address was registered. The upper-case one must count as the same
    // address, or a player could be told that a taken email is free.
    for (const auto& [email, registered] : {Case{"ann@example.com", true}, Case{"ANN@example.com", true},
                                            Case{"bob@example.com", false}}) {
        std::optional<bool> answer;
        gateway.IsEmailRegistered(email, [&](bool value) { answer = value; }, {});
        Settle();
        EXPECT_EQ(answer, registered) << email;
    }

    backend->Control().FailNext("IsEmailAvailable", 1, "offline", 500);
    std::optional<platform::BackendError> failure;
    // A failed availability check must not be inverted into a yes or no, so the answer callback
    // fails the test if it runs at all.
    gateway.IsEmailRegistered("bob@example.com", [](bool) { ADD_FAILURE(); },
                              [&](const platform::BackendError& error) { failure = error; });
    Settle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "offline");
}

TEST_F(BeamableManagerTest, StatsGoUnderPublicOrPrivateAndFailuresReachTheCaller) {
    auto& gateway = ReadyBackend();
    for (bool publicStat : {true, false}) {
        bool done = false;
        gateway.SetStats({{"Alias", "Ann"}}, publicStat, [&] { done = true; });
        Settle();
        EXPECT_TRUE(done);
        std::optional<platform::BackendStats> read;
        // The value is read back from the service directly, under the gateway's user id, so the
        // check does not depend on the gateway to confirm its own write.
        backend->GetStats("client", publicStat ? "public" : "private", "player", gateway.userId(),
                          [&](const platform::BackendStats& stats) { read = stats; }, {});
        Settle();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->at("Alias"), "Ann");
        EXPECT_EQ(backend->Control().CallsOf("SetStats").back().arguments.at(0), publicStat ? "public" : "private");
    }

    backend->Control().FailNext("SetStats", 1, "refused", 400);
    std::optional<platform::BackendError> failure;
    gateway.SetStats({{"Level", "3"}}, true, [] { ADD_FAILURE(); },
                     [&](const platform::BackendError& error) { failure = error; });
    Settle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 400);
}

TEST_F(BeamableManagerTest, WithoutAServiceRequestsFailLaterAndInitWaitsForOne) {
    // Instance() gives a gateway that has no service until SetService() below. The two kinds of
    // call differ here: a request fails with 503 on a later frame, while Init keeps waiting.
    auto& gateway = BeamableManager::Instance();
    std::optional<platform::BackendError> failure;
    gateway.IsEmailRegistered("ann@example.com", [](bool) { ADD_FAILURE(); },
                              [&](const platform::BackendError& error) { failure = error; });
    EXPECT_FALSE(failure) << "never inside the call";
    bool ran = false;
    gateway.Init([&] { ran = true; });
    Settle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 503);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(gateway.IsUserLoggedIn());
    EXPECT_EQ(gateway.userId(), 0);

    // Setting the service is enough to run the waiting Init; no second Init call is needed.
    gateway.SetService(backend);
    Settle();
    EXPECT_TRUE(ran);
}

}  // namespace
