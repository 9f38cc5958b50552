#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A tiny HTTP/1.1 server on 127.0.0.1 that answers by path:
//   /ok → 200, /missing → 404, /moved → 302 to /missing, /slow → 200 after two seconds,
// each with the body "body", and any path a test has given an answer of its own (Route).
// It records the request line of every request.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::string Url(const std::string& path) const;
    // From now on `path` is answered with `status` and `body`.
    void Route(const std::string& path, int status, const std::string& body);
    std::vector<std::string> RequestLines();

private:
    void Serve();
    void Answer(int connection);

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::string> requestLines_;
    struct Routed {
        int status = 200;
        std::string body;
    };
    std::map<std::string, Routed> routes_;
    std::thread thread_;
};

}  // namespace testsupport
