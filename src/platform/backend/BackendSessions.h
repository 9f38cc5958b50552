#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/servicesdb/ServicesDatabase.h"

namespace platform {

// The sign-ins of backend clients, kept in the services database so that another service on the machine can
// check that a player who names a backend account is signed in as it: the social service accepts the custom
// identity of a backend account only with the proof of one of its sessions. A proof is a secret only the
// signed-in client holds; the database keeps its digest. A session lasts until its client signs in as someone
// else or closes.
class BackendSessions {
public:
    // Brings the sessions' table to this build's version; every service that opens or checks sessions makes one.
    explicit BackendSessions(ServicesDatabase& db);

    // A new session of `userId`; returns its proof.
    std::string Open(std::int64_t userId);
    // Ends the session of `proof`; an unknown or empty proof changes nothing.
    void Close(const std::string& proof);
    // The user whose open session `proof` proves.
    std::optional<std::int64_t> UserOf(const std::string& proof);

private:
    ServicesDatabase& db_;
};

}  // namespace platform
