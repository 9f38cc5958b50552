#pragma once
#include <string>

#include <curl/curl.h>

#include "platform/net/NetworkProbe.h"

namespace platform {

// One web request through libcurl, with what every request of the game shares: http and https only, no
// redirect followed, a total timeout, no signals (it runs on a worker thread), and the failure's message.
// The caller sets what differs (the method, where the body goes) on Handle() before Perform. Any thread; one
// transfer belongs to one thread.
class CurlTransfer {
public:
    CurlTransfer(const std::string& url, long timeoutMilliseconds);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when libcurl could not start a request; Perform then answers with an error.
    CURL* Handle() const { return curl_; }
    // The answer's status, or why none arrived.
    HttpProbeResult Perform();

private:
    CURL* curl_ = nullptr;
    char message_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform
