/*
 * Checks connectivity by probing a list of addresses one after another. A routine waits for the
 * interval, starts a pass and waits for its answer before the next round, so its passes do not
 * overlap. Each pass carries its own copy of the list and moves on from inside the answer to the
 * previous probe; the first failure ends it. Pings switch to web requests once the system has
 * refused one, and that choice is kept in the component.
 */
#include "core/services/NetworkConnectivityChecker.h"

#include <optional>
#include <utility>

#include "engine/Dispatcher.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/net/NetworkProbe.h"

namespace vellora {

namespace {

const char* MethodName(NetworkRequestType method) {
    switch (method) {
        case NetworkRequestType::PING: return "PING";
        case NetworkRequestType::GET: return "GET";
        case NetworkRequestType::POST: return "POST";
        case NetworkRequestType::HEAD: return "HEAD";
    }
    return "UNKNOWN";
}

// CheckConnection uses this to turn away values outside the enumeration, which would otherwise be
// sent as web requests.
bool IsProbeKind(NetworkRequestType type) {
    switch (type) {
        case NetworkRequestType::PING:
        case NetworkRequestType::GET:
        case NetworkRequestType::POST:
        case NetworkRequestType::HEAD: return true;
    }
    return false;
}

}  // namespace

// One pass over the addresses as they were when it began.
struct NetworkConnectivityChecker::Pass {
    std::vector<std::string> urls;
    NetworkRequestType type;
    // Index of the next address to probe; equal to urls.size() once every address has passed.
    std::size_t next = 0;
    Answer done;
};

void NetworkConnectivityChecker::Start() { StartRoutine(Refresh()); }

engine::Routine NetworkConnectivityChecker::Refresh() {
    for (;;) {
        co_await engine::WaitForSeconds{requestInterval};
        // Tested after each wait, so emptying the list while the checker runs ends the routine
        // too.
        if (urlsToCheck.empty()) co_return;
        // Shared with the callback, which may still be called after the routine has been stopped.
        // The optional stays empty until the pass answers, which tells "no answer yet" from
        // "failed".
        auto connected = std::make_shared<std::optional<bool>>();
        CheckConnection([connected](bool passed) { *connected = passed; });
        // Named, not a temporary: g++ 12 destroys a co_await's temporaries twice inside a loop.
        engine::WaitUntil answered{[connected] { return connected->has_value(); }};
        co_await answered;
        if (!**connected) {
            OnConnectionLost.Invoke();
            co_return;
        }
    }
}

void NetworkConnectivityChecker::CheckConnection(Answer done) {
    if (!IsProbeKind(requestType) || urlsToCheck.empty()) {
        // Nothing to probe; still answered later, like every pass.
        engine::Dispatcher::Post([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    ProbeNext(std::make_shared<Pass>(Pass{urlsToCheck, requestType, 0, std::move(done)}));
}

// Sends one probe and returns; the answer calls it again. With three addresses and a failure at
// the second, next is 2, done(false) is called and the third is never asked.
void NetworkConnectivityChecker::ProbeNext(std::shared_ptr<Pass> pass) {
    if (pass->next == pass->urls.size()) {
        if (pass->done) pass->done(true);
        return;
    }
    // next moves on before the probe is sent, so the following call takes the following address.
    // The reference stays valid because the pass's list does not change.
    const std::string& url = pass->urls[pass->next++];
    // A checker destroyed while a probe is out probes no further; its pass still hears of a failure.
    auto probeOn = engine::Guard(*this, [this, pass] { ProbeNext(pass); });
    auto onAnswer = [pass, probeOn](bool passed) {
        if (passed) {
            probeOn();
        } else if (pass->done) {
            pass->done(false);
        }
    };
    if (pass->type != NetworkRequestType::PING) {
        HttpRequest(url, pass->type, std::move(onAnswer));
    } else if (pingForbidden_) {
        AskByWebRequest(url, std::move(onAnswer));
    } else {
        auto byWebRequest = engine::Guard(*this, [this, url, onAnswer] {
            // Remembered before the same address is asked again, so the rest of this pass skips
            // the ping as well.
            pingForbidden_ = true;
            engine::Log::Warning("This system does not allow echo requests; checking connectivity by web request");
            AskByWebRequest(url, onAnswer);
        });
        Ping(url, [onAnswer, byWebRequest](std::optional<bool> replied) {
            if (replied) return onAnswer(*replied);
            byWebRequest();
        });
    }
}

void NetworkConnectivityChecker::AskByWebRequest(const std::string& url, Answer done) {
    // A bare host ("8.8.8.8") is asked for its root page.
    HttpRequest(url.find("://") == std::string::npos ? "http://" + url : url, NetworkRequestType::GET,
                std::move(done));
}

void NetworkConnectivityChecker::Ping(const std::string& url, PingAnswer done) {
    platform::NetworkProbe::Current().Ping(url, [done = std::move(done)](platform::PingResult result) {
        std::optional<bool> replied;
        // Anything but Forbidden is a definite answer: Replied gives true, every other result
        // false.
        if (result != platform::PingResult::Forbidden) replied = result == platform::PingResult::Replied;
        engine::Log::Debug(std::string("Connectivity Check Ping: ") +
                           (!replied ? "Unknown" : *replied ? "True" : "False"));
        if (done) done(replied);
    });
}

void NetworkConnectivityChecker::HttpRequest(const std::string& url, NetworkRequestType method, Answer done) {
    platform::NetworkProbe::Current().HttpRequest(
        url, method, [method, done = std::move(done)](const platform::HttpProbeResult& result) {
            if (result.Reached()) {
                engine::Log::Debug(std::string("Connectivity Check ") + MethodName(method) + ": " +
                                   std::to_string(*result.status));
            } else {
                // A status here means that the server did answer, but with an error; without one
                // the probe's own error text is logged.
                const std::string message =
                    result.status ? "The server answered with status " + std::to_string(*result.status) : result.error;
                engine::Log::Warning("Connectivity issue: $" + message);
            }
            if (done) done(result.Reached());
        });
}

}  // namespace vellora
