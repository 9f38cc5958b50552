/*
 * Wraps one libcurl easy handle: the constructor creates it with the shared options, the caller
 * may add its own, Perform blocks until the transfer ends, and the destructor frees it.
 */
#include "platform/net/CurlTransfer.h"

#include <mutex>

namespace platform {

CurlTransfer::CurlTransfer(const std::string& url, long timeoutMilliseconds) {
    // libcurl initialises itself safely on any thread (7.84 and later); once per process is enough.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
    if (!curl_) return;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // libcurl keeps this pointer and writes to it during the transfer, so the buffer must live as
    // long as the handle.
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, message_);
}

CurlTransfer::~CurlTransfer() {
    if (curl_) curl_easy_cleanup(curl_);
}

HttpProbeResult CurlTransfer::Perform() {
    HttpProbeResult result;
    if (!curl_) {
        result.error = "Could not start a web request";
        return result;
    }
    const CURLcode code = curl_easy_perform(curl_);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        // An error status such as 404 also lands here, since libcurl by default reports CURLE_OK
        // for it.
        result.status = status;
    } else {
        // libcurl may leave the buffer empty; the general text for the code then stands in.
        result.error = message_[0] ? message_ : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace platform
