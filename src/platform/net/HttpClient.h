#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/ServiceSlot.h"
#include "platform/net/WorkerQueue.h"

namespace platform {

// What a GET brought back: the answer's status and body when one arrived, otherwise why none did.
struct HttpResponse {
    std::optional<long> status;
    std::string body;
    std::string error;

    // An answer arrived with a success status (2xx).
    bool Succeeded() const { return status && *status >= 200 && *status < 300; }
};

// Web GET requests through libcurl (http and https, certificates checked, no redirect followed). They run one
// after another on a worker thread; each answer comes later, on the main thread (engine::Dispatcher), never
// inside the call. A body longer than MaxBodyBytes ends the request with an error. Requests not yet answered
// when the client goes are dropped unanswered; one under way is cut short.
class HttpClient : public engine::ServiceSlot<HttpClient> {
public:
    using Done = std::function<void(const HttpResponse&)>;

    static constexpr long TimeoutMilliseconds = 10000;
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;

    // Main thread.
    void Get(const std::string& url, Done done);

private:
    HttpResponse RunGet(const std::string& url) const;

    WorkerQueue worker_;
};

}  // namespace platform
