/*
 * Gives connectivity tests a scripted network. A checker made by AddChecker() puts its questions
 * to the probe; FakeProbe records each one, picks the answer from `unreachable` and
 * `pingForbidden`, and either posts it to the dispatcher or keeps it until ReleaseHeld(). The
 * fixture counts lost-connection events in `lost` and captures the log for the assertions.
 */
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/services/NetworkConnectivityChecker.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/net/NetworkProbe.h"

namespace testsupport {

using vellora::NetworkConnectivityChecker;
using vellora::NetworkRequestType;

// Answers every probe at the next frame from a set of unreachable addresses, or holds the answers until
// released; pings answer "forbidden" while the system is made to refuse them. Records what was probed.
class FakeProbe : public platform::NetworkProbe {
public:
    void HttpRequest(const std::string& url, NetworkRequestType method, HttpDone done) override {
        probed.push_back(url);
        methods.push_back(method);
        platform::HttpProbeResult result;
        if (unreachable.count(url)) {
            result.error = "Could not connect to server";
        } else {
            result.status = 200;
        }
        // The result is copied into the answer, so it is fixed when the question is asked:
        // changing `unreachable` later does not alter an answer that is being held.
        Answer([done, result] { done(result); });
    }
    void Ping(const std::string& url, PingDone done) override {
        probed.push_back(url);
        methods.push_back(NetworkRequestType::PING);
        // Refusal wins over reachability: while `pingForbidden` is set, an address listed in
        // `unreachable` still answers Forbidden.
        auto result = pingForbidden        ? platform::PingResult::Forbidden
                      : unreachable.count(url) ? platform::PingResult::NoReply
                                               : platform::PingResult::Replied;
        Answer([done, result] { done(result); });
    }

    void Answer(std::function<void()> answer) {
        if (hold) {
            held.push_back(std::move(answer));
        } else {
            engine::Dispatcher::Post(std::move(answer));
        }
    }
    // Answers go out in the order they were asked. `hold` stays as it is, so questions asked
    // afterwards are still kept back until it is cleared.
    void ReleaseHeld() {
        for (auto& answer : held) engine::Dispatcher::Post(std::move(answer));
        held.clear();
    }

    std::set<std::string> unreachable;
    std::vector<std::string> probed;
    std::vector<NetworkRequestType> methods;
    bool hold = false;
    bool pingForbidden = false;
    std::vector<std::function<void()>> held;
};

class ConnectivityTest : public EngineTest {
protected:
    ConnectivityTest() { engine::Log::SetDebugEnabled(true); }

    NetworkConnectivityChecker& AddChecker(std::vector<std::string> urls, NetworkRequestType type) {
        auto& checker = TestScene().CreateRoot("Checker").AddComponent<NetworkConnectivityChecker>();
        checker.urlsToCheck = std::move(urls);
        checker.requestType = type;
        return checker;
    }

    LogCapture log;
    int lost = 0;
    // The event is static while the handler captures this fixture, so the subscription is held as
    // a member. Declared after `lost`, it cannot count before the counter is initialised.
    engine::Subscription subscription = NetworkConnectivityChecker::OnConnectionLost.Subscribe([this] { ++lost; });
};

class FakeConnectivityTest : public ConnectivityTest {
protected:
    std::shared_ptr<FakeProbe> probe = scope.Use<platform::NetworkProbe>(std::make_shared<FakeProbe>());
};

}  // namespace testsupport
