/*
 * Runs GET requests on a worker queue. Get only submits; RunGet does the blocking transfer on the
 * worker, where one libcurl callback collects the body and another can break the transfer off. The
 * outcome is then turned into a response holding either a status and body or an error.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlTransfer.h"

namespace platform {

namespace {

struct Download {
    std::string body;
    bool tooLarge = false;
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& download = *static_cast<Download*>(target);
    const std::size_t bytes = size * count;
    // Checked before appending, so the kept body never passes the limit: with 65,000 bytes held, a
    // chunk of 536 is kept and one of 537 is refused.
    if (download.body.size() + bytes > HttpClient::MaxBodyBytes) {
        download.tooLarge = true;
        return 0;  // ends the transfer
    }
    download.body.append(data, bytes);
    return bytes;
}

// Cuts a transfer short once the client is going.
int StopWhenGoing(void* worker, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const WorkerQueue*>(worker)->Stopping() ? 1 : 0;
}

}  // namespace

void HttpClient::Get(const std::string& url, Done done) {
    worker_.Submit([this, url] { return RunGet(url); }, std::move(done));
}

HttpResponse HttpClient::RunGet(const std::string& url) const {
    CurlTransfer transfer(url, TimeoutMilliseconds);
    Download download;
    if (CURL* curl = transfer.Handle()) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
        // libcurl calls the progress function only with this option at 0; otherwise StopWhenGoing
        // would never run.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenGoing);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &worker_);
    }
    const HttpProbeResult result = transfer.Perform();
    HttpResponse response;
    // Tested first, because the refused chunk makes libcurl report only a general write error.
    if (download.tooLarge) {
        response.error = "The answer is longer than " + std::to_string(MaxBodyBytes) + " bytes";
    } else if (result.status) {
        response.status = result.status;
        response.body = std::move(download.body);
    } else {
        response.error = result.error;
    }
    return response;
}

}  // namespace platform
