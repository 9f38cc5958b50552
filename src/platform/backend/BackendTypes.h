#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Outside accounts a backend user can be linked to.
enum class ProviderKind { Google = 0, Facebook = 1 };

struct ProviderLink {
    ProviderKind kind = ProviderKind::Google;
    std::string providerUserId;
};

// A backend account. A guest account holds no credential: no e-mail and no provider link.
struct BackendUser {
    std::int64_t id = 0;
    std::optional<std::string> email;
    std::vector<ProviderLink> links;

    bool HasAnyCredential() const { return email.has_value() || !links.empty(); }
    bool HasAssociation(ProviderKind kind) const {
        return std::any_of(links.begin(), links.end(), [kind](const ProviderLink& link) { return link.kind == kind; });
    }
};

// A refused or failed request: an HTTP-like status (400 bad input, 401 bad credentials or token, 403 not
// allowed, 404 not found, 409 conflict, 500 service failure, 503 client not ready) and a message.
struct BackendError {
    int status = 0;
    std::string message;
};

// Player statistics: text keys to text values.
using BackendStats = std::map<std::string, std::string>;

struct LeaderboardEntry {
    std::int64_t gamerTag = 0;  // the player's backend user id
    std::int64_t rank = 0;      // 1 for the highest score
    double score = 0.0;
};

// The files of the signed-in user's cloud folder, by name.
struct CloudManifest {
    std::vector<std::string> files;
};

}  // namespace platform
