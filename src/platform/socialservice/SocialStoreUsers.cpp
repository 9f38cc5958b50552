/*
 * Manages users with their properties, sessions and linked identities. Callers outside know a user
 * by a random text id, while the tables refer to the row number num; NumOf and UserIdOf translate
 * between the two. Session and identity tokens are stored only as digests, so a token presented
 * later is digested and compared with what was stored. Input is checked before the writes begin.
 */
#include "platform/socialservice/SocialStore.h"

#include "platform/servicesdb/Secrets.h"
#include "platform/socialservice/CaseFold.h"
#include "platform/socialservice/SocialStoreCommon.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

using namespace socialstore;

namespace {

void CheckIdentity(const SocialIdentity& identity) {
    if (identity.provider.empty() || identity.userId.empty() || identity.token.empty()) {
        throw ServiceError(400, "An identity needs a provider, a user id and a token");
    }
    CheckSize(identity.provider, SocialStore::MaxIdentityBytes, "The identity provider");
    CheckSize(identity.userId, SocialStore::MaxIdentityBytes, "The identity user id");
    CheckSize(identity.token, SocialStore::MaxIdentityBytes, "The identity token");
}

void CheckProperties(const SocialProperties& properties) {
    for (const auto& [key, value] : properties) {
        if (key.empty()) throw ServiceError(400, "A property needs a name");
        // The name is cut to 32 bytes for the message, because it may itself be the text that is
        // too long.
        CheckSize(key, SocialStore::MaxPropertyKeyBytes, "The property name " + key.substr(0, 32));
        CheckSize(value, SocialStore::MaxPropertyValueBytes, "The value of " + key.substr(0, 32));
    }
}

}  // namespace

std::int64_t SocialStore::CreateUser(bool anonymous) {
    return db_.Write([&] {
        // Draws random ids until one is not in use. The check and the insert share one write.
        for (;;) {
            auto id = std::to_string(Secrets::RandomId());
            auto taken = db_.Prepare("SELECT 1 FROM social_users WHERE id = ?1");
            taken.Bind(1, id);
            if (taken.Step()) continue;
            // The insert leaves out num, so the database assigns it, and LastInsertRowId hands it
            // back. The display name and its search key both start empty.
            db_.Execute(
                "INSERT INTO social_users (id, display_name, name_key, anonymous, created_at)"
                " VALUES (?1, '', '', ?2, ?3)",
                id, anonymous, NowUnixSeconds());
            return db_.LastInsertRowId();
        }
    });
}

// Throws 404 for an unknown id, so callers such as SetFriends can use the result without a check.
std::int64_t SocialStore::NumOf(const std::string& userId) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT num FROM social_users WHERE id = ?1");
        select.Bind(1, userId);
        if (!select.Step()) throw ServiceError(404, "User not found: " + userId.substr(0, 64));
        return select.Int64(0);
    });
}

SocialUser SocialStore::LoadUser(std::int64_t num, bool withPrivate) {
    return db_.Read([&] {
        SocialUser user;
        auto select = db_.Prepare("SELECT id, display_name, anonymous FROM social_users WHERE num = ?1");
        select.Bind(1, num);
        if (!select.Step()) throw ServiceError(404, "User not found");
        user.id = select.Text(0);
        user.displayName = select.Text(1);
        user.anonymous = select.Int64(2) != 0;
        // With withPrivate false only rows with is_private = 0 pass; with true both kinds do. The
        // flag then sorts each row into its map, so a public and a private property may share a
        // name.
        auto properties = db_.Prepare(
            "SELECT is_private, name, value FROM social_properties WHERE user_num = ?1 AND (is_private = 0 OR ?2)");
        properties.BindAll(num, withPrivate);
        while (properties.Step()) {
            (properties.Int64(0) ? user.privateProperties : user.publicProperties)[properties.Text(1)] =
                properties.Text(2);
        }
        return user;
    });
}

// Merges the update into the profile: properties that are not named keep their values, and an
// empty value is stored as an empty value rather than removing the property. Without a display
// name the stored one stays.
void SocialStore::UpdateUser(std::int64_t num, const UserUpdate& update) {
    if (update.displayName) CheckSize(*update.displayName, MaxDisplayNameBytes, "The display name");
    CheckProperties(update.publicProperties);
    CheckProperties(update.privateProperties);
    db_.Write([&] {
        if (update.displayName) {
            // The search key must change together with the name, since FindUsers looks only at
            // name_key.
            db_.Execute("UPDATE social_users SET display_name = ?2, name_key = ?3 WHERE num = ?1", num,
                        *update.displayName, CaseFold::Fold(*update.displayName));
        }
        for (bool isPrivate : {false, true}) {
            for (const auto& [key, value] : isPrivate ? update.privateProperties : update.publicProperties) {
                // The conflict key includes is_private, so writing a public property leaves a
                // private one of the same name alone.
                db_.Execute(
                    "INSERT INTO social_properties (user_num, is_private, name, value) VALUES (?1, ?2, ?3, ?4)"
                    " ON CONFLICT (user_num, is_private, name) DO UPDATE SET value = excluded.value",
                    num, isPrivate, key, value);
            }
        }
    });
}

// The returned string is the only copy of the token that can be handed out, because the table
// keeps just its digest. Each call adds another session and leaves the user's earlier ones in
// place.
std::string SocialStore::OpenSession(std::int64_t num) {
    auto token = Secrets::RandomHex(32);
    db_.Write([&] {
        db_.Execute("INSERT INTO social_sessions (digest, user_num) VALUES (?1, ?2)", Secrets::Digest(token), num);
    });
    return token;
}

std::optional<std::int64_t> SocialStore::SessionUser(const std::string& token) {
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare("SELECT user_num FROM social_sessions WHERE digest = ?1");
        // Has to use the same digest as OpenSession, or no session would be found. An unknown
        // token gives no user instead of an error.
        select.Bind(1, Secrets::Digest(token));
        if (!select.Step()) return std::nullopt;
        return select.Int64(0);
    });
}

// Has three outcomes: no value if the identity is not registered, the owner's num if the token
// matches the registered one, and 401 if it differs. Callers can thus tell a new identity from a
// wrong token.
std::optional<std::int64_t> SocialStore::IdentityOwner(const SocialIdentity& identity) {
    CheckIdentity(identity);
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare(
            "SELECT user_num, token_digest FROM social_identities WHERE provider = ?1 AND provider_user_id = ?2");
        select.BindAll(identity.provider, identity.userId);
        if (!select.Step()) return std::nullopt;
        if (select.Text(1) != Secrets::Digest(identity.token)) throw ServiceError(401, "invalid token");
        return select.Int64(0);
    });
}

void SocialStore::AddIdentity(std::int64_t num, const SocialIdentity& identity) {
    CheckIdentity(identity);
    db_.Write([&] {
        db_.Execute(
            "INSERT INTO social_identities (provider, provider_user_id, token_digest, user_num)"
            " VALUES (?1, ?2, ?3, ?4)",
            identity.provider, identity.userId, Secrets::Digest(identity.token), num);
        // Linking an identity ends the anonymous state that CreateUser may have set.
        db_.Execute("UPDATE social_users SET anonymous = 0 WHERE num = ?1", num);
    });
}

// The reverse of NumOf. It opens no Read of its own; SetFriends calls it inside its write.
std::string SocialStore::UserIdOf(std::int64_t num) {
    auto select = db_.Prepare("SELECT id FROM social_users WHERE num = ?1");
    select.Bind(1, num);
    if (!select.Step()) throw ServiceError(404, "User not found");
    return select.Text(0);
}

std::string SocialStore::NameForNotice(std::int64_t num) {
    auto select = db_.Prepare("SELECT display_name FROM social_users WHERE num = ?1");
    select.Bind(1, num);
    // A missing user and one who never set a display name both become "Someone", so a notice can
    // still be worded.
    auto name = select.Step() ? select.Text(0) : std::string();
    return name.empty() ? "Someone" : name;
}

}  // namespace platform
