/*
 * Keeps one database row per open session, found by the digest of its proof. Open returns the
 * proof to the caller and stores only the digest; Close and UserOf digest the proof they are given
 * and look for the same row.
 */
#include "platform/backend/BackendSessions.h"

#include <vector>

#include "engine/Clock.h"
#include "platform/servicesdb/Secrets.h"

namespace platform {

namespace {

const std::vector<std::string> Schema = {
    R"sql(
    CREATE TABLE backend_sessions (
        digest TEXT PRIMARY KEY,
        user_id INTEGER NOT NULL,
        opened_at INTEGER NOT NULL);
    )sql",
};

}  // namespace

BackendSessions::BackendSessions(ServicesDatabase& db) : db_(db) { db_.Migrate("backend_sessions", Schema); }

std::string BackendSessions::Open(std::int64_t userId) {
    auto proof = Secrets::RandomHex(32);
    db_.Write([&] {
        // opened_at is in whole seconds, rounded down: a clock reading of 1,500 ms is stored as 1.
        db_.Execute("INSERT INTO backend_sessions (digest, user_id, opened_at) VALUES (?1, ?2, ?3)",
                    Secrets::Digest(proof), userId, engine::Clock::Current().UtcUnixMilliseconds() / 1000);
    });
    return proof;
}

void BackendSessions::Close(const std::string& proof) {
    if (proof.empty()) return;
    db_.Write([&] { db_.Execute("DELETE FROM backend_sessions WHERE digest = ?1", Secrets::Digest(proof)); });
}

std::optional<std::int64_t> BackendSessions::UserOf(const std::string& proof) {
    if (proof.empty()) return std::nullopt;
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare("SELECT user_id FROM backend_sessions WHERE digest = ?1");
        select.Bind(1, Secrets::Digest(proof));
        // No row means that the proof was never issued or its session is closed already.
        if (!select.Step()) return std::nullopt;
        return select.Int64(0);
    });
}

}  // namespace platform
