/*
 * Runs a small HTTP server on the loopback address, serving one connection at a time on its own
 * thread. For each request it records the request line and replies from the routes set by the
 * test, then from a few built-in paths, else with 404. Routes and request lines are shared with
 * the test's thread under one mutex.
 */
#include "HttpServer.h"

#include <chrono>
#include <optional>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

HttpServer::HttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The zero port lets the system pick a free one, which getsockname reads back, so parallel
    // test runs do not compete for a number.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
    // The flag must be set before the join, or Serve would not end. The listener is closed after
    // it, so the thread does not poll a closed descriptor.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Route(const std::string& path, int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    routes_[path] = {status, body};
}

std::vector<std::string> HttpServer::RequestLines() {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

void HttpServer::Serve() {
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Answer(connection);
        ::close(connection);
    }
}

void HttpServer::Answer(int connection) {
    std::string request;
    char buffer[1024];
    // The blank line may be split over two reads, so the whole text is searched each time. A
    // client silent for two seconds gets no answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd wait{connection, POLLIN, 0};
        if (::poll(&wait, 1, 2000) <= 0) return;
        ssize_t size = ::recv(connection, buffer, sizeof buffer, 0);
        if (size <= 0) return;
        request.append(buffer, static_cast<std::size_t>(size));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    {
        std::lock_guard lock(mutex_);
        requestLines_.push_back(line);
    }
    const bool head = line.starts_with("HEAD ");
    // Takes what lies between the first and last space: in "GET /ok HTTP/1.1" they are at 3 and 7,
    // which gives three characters from 4, "/ok".
    const std::string path = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);

    std::string status = "404 Not Found";
    std::string extra;
    std::string body = "body";
    std::optional<Routed> routed;
    {
        std::lock_guard lock(mutex_);
        if (auto found = routes_.find(path); found != routes_.end()) routed = found->second;
    }
    if (routed) {
        status = std::to_string(routed->status) + " Routed";
        body = routed->body;
    } else if (path == "/ok") {
        status = "200 OK";
    } else if (path == "/moved") {
        status = "302 Found";
        extra = "Location: /missing\r\n";
    } else if (path == "/slow") {
        status = "200 OK";
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // A HEAD reply still states the length of the body it leaves out, 4 for the default "body".
    const std::string answer = "HTTP/1.1 " + status + "\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + (head ? "" : body);
    ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace testsupport
