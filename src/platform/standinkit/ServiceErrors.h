#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// The services database could not do what was asked (it is damaged, full, or stayed locked too long).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// A request the service refuses: the message goes to the caller's error callback, with an HTTP-like status.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

}  // namespace platform
