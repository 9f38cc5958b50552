/*
 * Serves accounts, sign-in, statistics, leaderboards and cloud saving from a services database
 * opened from a local file. Calls that take callbacks go through Request, which hands their work
 * to control_; the work throws ServiceError to refuse, or returns an Answer for the success
 * callback. WhenReady has to succeed first: it resumes or creates the user in user_, and until
 * then ClientRequest refuses the other calls with 503. Logging in only issues a token; the
 * signed-in user changes when ApplyToken receives one. Statistics, scores and cloud files are then
 * written under user_.id, while the record helpers at the end do the shared lookups.
 */
#include "platform/backend/LocalBackendService.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {

// Tokens, provider tokens and reset codes are stored as digests, so a lookup must digest its input
// first. A guest has NULL in email, email_key and password_hash; the UNIQUE on email_key still
// admits many guests because SQLite treats NULLs as distinct. The key of backend_links gives a
// provider account one user at most, but the reverse rule, one account of each kind per user, is
// kept by AttachThirdParty alone.
const std::vector<std::string> Schema = {
    R"sql(
    CREATE TABLE backend_users (
        id INTEGER PRIMARY KEY,
        email TEXT,
        email_key TEXT UNIQUE,
        password_hash TEXT,
        created_at INTEGER NOT NULL);
    CREATE TABLE backend_tokens (
        digest TEXT PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES backend_users (id));
    CREATE TABLE backend_links (
        kind INTEGER NOT NULL,
        provider_user_id TEXT NOT NULL,
        user_id INTEGER NOT NULL REFERENCES backend_users (id),
        PRIMARY KEY (kind, provider_user_id));
    CREATE INDEX backend_links_user ON backend_links (user_id);
    CREATE TABLE backend_provider_accounts (
        kind INTEGER NOT NULL,
        token_digest TEXT NOT NULL,
        provider_user_id TEXT NOT NULL,
        PRIMARY KEY (kind, token_digest));
    CREATE TABLE backend_reset_codes (
        digest TEXT PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES backend_users (id),
        created_at INTEGER NOT NULL);
    CREATE TABLE backend_stats (
        user_id INTEGER NOT NULL REFERENCES backend_users (id),
        access TEXT NOT NULL,
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (user_id, access, name));
    CREATE TABLE backend_boards (id TEXT PRIMARY KEY);
    CREATE TABLE backend_scores (
        board_id TEXT NOT NULL REFERENCES backend_boards (id),
        user_id INTEGER NOT NULL REFERENCES backend_users (id),
        score REAL NOT NULL,
        submitted INTEGER NOT NULL,
        PRIMARY KEY (board_id, user_id));
    CREATE INDEX backend_scores_rank ON backend_scores (board_id, score DESC, submitted);
    CREATE TABLE backend_cloud_files (
        user_id INTEGER NOT NULL REFERENCES backend_users (id),
        name TEXT NOT NULL,
        content BLOB NOT NULL,
        updated_at INTEGER NOT NULL,
        PRIMARY KEY (user_id, name));
    )sql",
};

// The division drops the milliseconds: 1999 ms becomes second 1.
std::int64_t NowUnixSeconds() {
    return engine::Clock::Current().UtcUnixMilliseconds() / 1000;
}

// E-mail addresses are compared without regard to (ASCII) case; the address is kept as given.
std::string EmailKey(const std::string& email) {
    std::string key = email;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// Limits the length in bytes, not characters, and accepts an address of exactly MaxEmailBytes. The
// form of the address is not examined.
void CheckEmail(const std::string& email) {
    if (email.empty()) throw ServiceError(400, "An e-mail address is required");
    if (email.size() > LocalBackendService::MaxEmailBytes) throw ServiceError(400, "The e-mail address is too long");
}

// Applied where a password is set, before the costly hashing starts. The limit counts bytes and is
// inclusive.
void CheckPassword(const std::string& password) {
    if (password.empty()) throw ServiceError(400, "A password is required");
    if (password.size() > LocalBackendService::MaxPasswordBytes) throw ServiceError(400, "The password is too long");
}

// Zero and negative intervals are refused here, before cloud_ sees them; 1 is the smallest
// accepted value.
void CheckPollingSeconds(int pollingSeconds) {
    if (pollingSeconds < 1) throw ServiceError(400, "The polling interval must be at least 1 second");
}

// Any kind other than Google is named Facebook, so a further enumerator needs its own branch here.
const char* KindName(ProviderKind kind) {
    return kind == ProviderKind::Google ? "Google" : "Facebook";
}

}  // namespace

// The later initialisers read options_, because the parameter has been moved from; options_ must
// therefore be declared before them in the class. db_ must likewise come before cloud_, which
// keeps a reference to it and still uploads when destroyed. Without an outbox file the mail goes
// beside the database: "data/services.db" gives "data/mail-outbox.jsonl".
LocalBackendService::LocalBackendService(LocalBackendOptions options)
    : options_(std::move(options)),
      db_(options_.databaseFile, options_.database),
      sessions_(db_),
      outbox_(options_.outboxFile.empty() ? options_.databaseFile.parent_path() / "mail-outbox.jsonl"
                                          : options_.outboxFile),
      cloud_(db_, options_.deviceFolder / "cloud") {
    // The tables must exist before the boards are inserted below.
    db_.Migrate("backend", Schema);
    db_.Write([&] {
        // Runs at every start, so boards that exist already are ignored and keep their scores. A
        // board dropped from the options stays in the table.
        for (const auto& board : options_.leaderboards) {
            db_.Execute("INSERT OR IGNORE INTO backend_boards (id) VALUES (?1)", board);
        }
    });
}

// Close may throw, and an exception leaving a destructor would end the program, so the failure is
// only logged.
LocalBackendService::~LocalBackendService() {
    try {
        sessions_.Close(sessionProof_);
    } catch (const std::exception& error) {
        // The proof dies with this client, so a session left open proves nothing to anyone.
        engine::Log::Warning(std::string("The backend session could not be ended: ") + error.what());
    }
}

// Common entry of the callback calls. The arguments are a description of the call for control_;
// callers put RequestControl::Secret in place of passwords, tokens and codes, so the real values
// travel only inside the work. The work should capture its inputs by value, as the callers here
// do, so that it does not depend on references owned by the caller.
template <class Work>
void LocalBackendService::Request(const char* operation, std::vector<std::string> arguments, Failed onError,
                                  Work work) {
    cloud_.Rearm();
    control_.Submit(operation, std::move(arguments), std::move(work), [onError](const RequestFailure& failure) {
        // onError may be an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (onError) onError({failure.status, failure.message});
    });
}

// Request for calls that need a signed-in user. WhenReady uses Request directly, since it is the
// call that sets ready_.
template <class Work>
void LocalBackendService::ClientRequest(const char* operation, std::vector<std::string> arguments, Failed onError,
                                        Work work) {
    Request(operation, std::move(arguments), std::move(onError), [this, work]() mutable {
        // Tested inside the work, so what counts is the state when the work runs, not when the
        // call was submitted.
        if (!ready_) throw ServiceError(503, "The backend client is not ready");
        return work();
    });
}

// Registers which provider user a provider token stands for; ProviderUserOf reads this table. It
// runs directly rather than through Request, so it needs no ready client and its errors reach the
// caller as exceptions. Registering the same kind and token again replaces the provider user.
void LocalBackendService::AddProviderAccount(ProviderKind kind, const std::string& providerToken,
                                             const std::string& providerUserId) {
    db_.Write([&] {
        db_.Execute(
            "INSERT INTO backend_provider_accounts (kind, token_digest, provider_user_id) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (kind, token_digest) DO UPDATE SET provider_user_id = excluded.provider_user_id",
            static_cast<int>(kind), Secrets::Digest(providerToken), providerUserId);
    });
}

// --- Client and signed-in user.

void LocalBackendService::WhenReady(Done onReady, Failed onError) {
    Request("WhenReady", {}, std::move(onError), [this, onReady] {
        // A repeated WhenReady skips the setup and just answers, so it neither creates a second
        // guest nor opens another session.
        if (!ready_) {
            auto stored = DeviceFile::Read(SessionFile());
            // A missing session file and a token the database does not know are treated alike:
            // both lead to a new guest.
            std::optional<std::int64_t> resumed = stored ? UserOfToken(*stored) : std::nullopt;
            if (!resumed) {
                // The guest and its token are created in one Write, so they belong to the same
                // unit of work. CreateGuest and IssueToken call Write themselves, so Write has to
                // allow nesting.
                auto [id, token] = db_.Write([&] {
                    auto guest = CreateGuest();
                    return std::pair(guest, IssueToken(guest));
                });
                // Kept on the device so that the next start finds the same user through
                // UserOfToken.
                StoreSession(token);
                resumed = id;
            }
            user_ = LoadUser(*resumed);
            OpenSession(user_.id);
            // Set last: if storing the token, loading the user or opening the session throws, the
            // client stays not ready and a later WhenReady goes through the setup again.
            ready_ = true;
        }
        return Answer(onReady);
    });
}

// --- Accounts.

void LocalBackendService::IsEmailAvailable(const std::string& email, FlagReceived onSuccess, Failed onError) {
    ClientRequest("IsEmailAvailable", {email}, std::move(onError), [this, email, onSuccess] {
        CheckEmail(email);
        // The answer holds only for this moment. RegisterEmail therefore repeats the check inside
        // its own Write.
        bool available = !UserOfEmail(email);
        return Answer(onSuccess, available);
    });
}

void LocalBackendService::LoginWithEmail(const std::string& email, const std::string& password, TokenReceived onSuccess,
                                         Failed onError) {
    ClientRequest("LoginWithEmail", {email, RequestControl::Secret}, std::move(onError),
                  [this, email, password, onSuccess] {
                      CheckEmail(email);
                      auto found = db_.Read([&] {
                          auto select = db_.Prepare("SELECT id, password_hash FROM backend_users WHERE email_key = ?1");
                          select.Bind(1, EmailKey(email));
                          // An account without a password hash cannot be logged in to this way and
                          // is reported like an unknown address, with id 0 as the mark for no
                          // match.
                          if (!select.Step() || select.IsNull(1)) {
                              return std::pair<std::int64_t, std::string>(0, "");
                          }
                          return std::pair(select.Int64(0), select.Text(1));
                      });
                      // Named, not bound: the lambda below captures the id.
                      std::int64_t id = found.first;
                      const std::string& hash = found.second;
                      // One answer for an unknown address and a wrong password.
                      if (id == 0 || !Secrets::VerifyPassword(password, hash)) {
                          throw ServiceError(401, "Invalid credentials");
                      }
                      // Issues a token without touching user_ or the session file; the caller
                      // passes the token to ApplyToken to become this user.
                      auto token = db_.Write([&] { return IssueToken(id); });
                      return Answer(onSuccess, token);
                  });
}

void LocalBackendService::GetUser(const std::string& token, UserReceived onSuccess, Failed onError) {
    ClientRequest("GetUser", {RequestControl::Secret}, std::move(onError),
                  [this, token, onSuccess] { return Answer(onSuccess, LoadTokenUser(token)); });
}

// Switches the client to the token's user. The token is resolved first, so an invalid one fails
// with 401 before anything changes.
void LocalBackendService::ApplyToken(const std::string& token, Done onSuccess, Failed onError) {
    ClientRequest("ApplyToken", {RequestControl::Secret}, std::move(onError), [this, token, onSuccess] {
        auto user = LoadTokenUser(token);
        // Must come before the switch: Stop uploads the pending changes of the user mirrored so
        // far. With a token of that same user the mirroring goes on undisturbed.
        if (cloud_.MirroredUser() && cloud_.MirroredUser() != user.id) cloud_.Stop();
        // Stored before user_ changes, so if the device refuses the file, the previous user
        // remains the signed-in one in memory.
        StoreSession(token);
        // Compares with the old user_, so it has to stay above the assignment. Another token of
        // the same user keeps the open session.
        if (user.id != user_.id) OpenSession(user.id);
        user_ = std::move(user);
        return Answer(onSuccess);
    });
}

// Adds an address and password to the signed-in user. The id stays the same, so statistics,
// scores, links and issued tokens still belong to the account.
void LocalBackendService::RegisterEmail(const std::string& email, const std::string& password, UserReceived onSuccess,
                                        Failed onError) {
    ClientRequest(
        "RegisterEmail", {email, RequestControl::Secret}, std::move(onError), [this, email, password, onSuccess] {
            CheckEmail(email);
            CheckPassword(password);
            // Hashing is slow on purpose; it runs before the write lock is taken.
            auto hash = Secrets::HashPassword(password, options_.passwordIterations);
            db_.Write([&] {
                // Asks the database rather than the cached user_, which may be older than the row.
                // Both checks and the update share one Write, so no other writer can claim the
                // address between them.
                auto current = db_.Prepare("SELECT email FROM backend_users WHERE id = ?1");
                current.Bind(1, user_.id);
                if (current.Step() && !current.IsNull(0)) {
                    throw ServiceError(409, "This account already has an e-mail address");
                }
                if (UserOfEmail(email)) throw ServiceError(409, "The e-mail address is already in use");
                db_.Execute("UPDATE backend_users SET email = ?2, email_key = ?3, password_hash = ?4 WHERE id = ?1",
                            user_.id, email, EmailKey(email), hash);
            });
            // Brings the cached user in line with the row just written; the answer is taken from
            // that copy.
            user_ = LoadUser(user_.id);
            return Answer(onSuccess, user_);
        });
}

// Only the id of the passed user is used. The fresh record goes into user_, and the caller's
// object is left as it was.
void LocalBackendService::RefreshUser(const BackendUser& user, Done onSuccess, Failed onError) {
    ClientRequest("RefreshUser", {std::to_string(user.id)}, std::move(onError), [this, id = user.id, onSuccess] {
        if (id != user_.id) throw ServiceError(400, "The user is not the one signed in");
        user_ = LoadUser(id);
        return Answer(onSuccess);
    });
}

void LocalBackendService::RequestPasswordUpdate(const std::string& email, Done onSuccess, Failed onError) {
    ClientRequest("RequestPasswordUpdate", {email}, std::move(onError), [this, email, onSuccess] {
        CheckEmail(email);
        auto id = UserOfEmail(email);
        if (!id) throw ServiceError(404, "No account uses this e-mail address");
        auto code = Secrets::RandomDigits(8);
        auto digest = Secrets::Digest(code);
        // The code is stored before the mail goes out, so a code that arrives can already be
        // confirmed. Only its digest is kept; the digits themselves exist just in the mail.
        db_.Write([&] {
            db_.Execute("INSERT INTO backend_reset_codes (digest, user_id, created_at) VALUES (?1, ?2, ?3)", digest,
                        *id, NowUnixSeconds());
        });
        try {
            outbox_.Send({email, "Password reset", code, NowUnixSeconds()});
        } catch (const std::runtime_error&) {
            // A code nobody received must not stay usable.
            db_.Write([&] { db_.Execute("DELETE FROM backend_reset_codes WHERE digest = ?1", digest); });
            throw ServiceError(500, "The password-reset mail could not be sent");
        }
        return Answer(onSuccess);
    });
}

// The code alone identifies the account, so neither an address nor the signed-in user plays a
// part, and user_ is not changed.
void LocalBackendService::ConfirmPasswordUpdate(const std::string& code, const std::string& newPassword, Done onSuccess,
                                                Failed onError) {
    ClientRequest("ConfirmPasswordUpdate", {RequestControl::Secret, RequestControl::Secret}, std::move(onError),
                  [this, code, newPassword, onSuccess] {
                      CheckPassword(newPassword);
                      // Hashed outside the Write for the same reason as in RegisterEmail: the slow
                      // step should not hold the write lock.
                      auto hash = Secrets::HashPassword(newPassword, options_.passwordIterations);
                      db_.Write([&] {
                          // Looking the code up and deleting it happen in one Write, so a code can
                          // change a password only once.
                          auto select = db_.Prepare("SELECT user_id FROM backend_reset_codes WHERE digest = ?1");
                          select.Bind(1, Secrets::Digest(code));
                          if (!select.Step()) throw ServiceError(400, "The code is invalid or was used already");
                          auto id = select.Int64(0);
                          db_.Execute("UPDATE backend_users SET password_hash = ?2 WHERE id = ?1", id, hash);
                          // Every code of the account is spent once its password changed.
                          db_.Execute("DELETE FROM backend_reset_codes WHERE user_id = ?1", id);
                      });
                      return Answer(onSuccess);
                  });
}

void LocalBackendService::CreateUser(TokenReceived onSuccess, Failed onError) {
    ClientRequest("CreateUser", {}, std::move(onError), [this, onSuccess] {
        // The new guest does not replace the signed-in user; only its token is handed out, for use
        // with ApplyToken.
        auto token = db_.Write([&] { return IssueToken(CreateGuest()); });
        return Answer(onSuccess, token);
    });
}

// --- Provider accounts.

void LocalBackendService::IsThirdPartyAvailable(ProviderKind kind, const std::string& providerToken,
                                                FlagReceived onSuccess, Failed onError) {
    ClientRequest("IsThirdPartyAvailable", {KindName(kind), RequestControl::Secret}, std::move(onError),
                  [this, kind, providerToken, onSuccess] {
                      // An unregistered provider token makes ProviderUserOf throw 401, so
                      // "available" means a known provider account that no user is linked to. One
                      // Read covers both lookups.
                      bool available = db_.Read([&] { return !LinkedUser(kind, ProviderUserOf(kind, providerToken)); });
                      return Answer(onSuccess, available);
                  });
}

void LocalBackendService::AttachThirdParty(ProviderKind kind, const std::string& providerToken, UserReceived onSuccess,
                                           Failed onError) {
    ClientRequest(
        "AttachThirdParty", {KindName(kind), RequestControl::Secret}, std::move(onError),
        [this, kind, providerToken, onSuccess] {
            db_.Write([&] {
                auto providerUser = ProviderUserOf(kind, providerToken);
                if (auto owner = LinkedUser(kind, providerUser)) {
                    // Attaching the same account again is not an error. The return leaves only the
                    // Write lambda, so the call still reloads the user and succeeds.
                    if (*owner == user_.id) return;
                    throw ServiceError(409, "This provider account is linked to another user");
                }
                // The table would accept a second account of the same kind for this user, so the
                // rule is enforced here, in the same Write as the insert.
                auto linked = db_.Prepare("SELECT 1 FROM backend_links WHERE user_id = ?1 AND kind = ?2");
                linked.BindAll(user_.id, static_cast<int>(kind));
                if (linked.Step()) {
                    throw ServiceError(409, "This user is linked to another account of this provider");
                }
                db_.Execute("INSERT INTO backend_links (kind, provider_user_id, user_id) VALUES (?1, ?2, ?3)",
                            static_cast<int>(kind), providerUser, user_.id);
            });
            user_ = LoadUser(user_.id);
            return Answer(onSuccess, user_);
        });
}

void LocalBackendService::LoginThirdParty(ProviderKind kind, const std::string& providerToken, TokenReceived onSuccess,
                                          Failed onError) {
    ClientRequest(
        "LoginThirdParty", {KindName(kind), RequestControl::Secret}, std::move(onError),
        [this, kind, providerToken, onSuccess] {
            auto token = db_.Write([&] {
                auto owner = LinkedUser(kind, ProviderUserOf(kind, providerToken));
                // Logging in never creates a user; an account has to be linked through
                // AttachThirdParty first.
                if (!owner) throw ServiceError(404, "No user is linked to this provider account");
                return IssueToken(*owner);
            });
            return Answer(onSuccess, token);
        });
}

// --- Statistics.

void LocalBackendService::SetStats(const std::string& access, const BackendStats& stats, Done onSuccess,
                                   Failed onError) {
    // Dumping with the replace handler matters: by default nlohmann::json throws on invalid UTF-8,
    // which here would escape to the caller before the request was submitted. The replacement
    // affects only the description, not the values stored.
    ClientRequest("SetStats",
                  {access, nlohmann::json(stats).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
                  std::move(onError), [this, access, stats, onSuccess] {
                      if (access != "public" && access != "private") {
                          throw ServiceError(400, "Unknown statistics access: " + access);
                      }
                      // All entries are checked before the first is written, so one bad entry
                      // means that nothing is stored.
                      for (const auto& [key, value] : stats) {
                          if (key.empty() || key.size() > MaxStatKeyBytes) {
                              throw ServiceError(400, "A statistic needs a name of 1 to 128 bytes");
                          }
                          if (value.size() > MaxStatValueBytes)
                              throw ServiceError(400, "The value of " + key + " is too long");
                      }
                      db_.Write([&] {
                          // Merges into the stored statistics: names present are overwritten,
                          // names not mentioned keep their values, and an empty map changes
                          // nothing.
                          for (const auto& [key, value] : stats) {
                              db_.Execute(
                                  "INSERT INTO backend_stats (user_id, access, name, value) VALUES (?1, ?2, ?3, ?4)"
                                  " ON CONFLICT (user_id, access, name) DO UPDATE SET value = excluded.value",
                                  user_.id, access, key, value);
                          }
                      });
                      return Answer(onSuccess);
                  });
}

void LocalBackendService::GetStats(const std::string& access, const std::string& domain, const std::string& type,
                                   std::int64_t userId, std::function<void(const BackendStats&)> onSuccess,
                                   Failed onError) {
    ClientRequest("GetStats", {access, domain, type, std::to_string(userId)}, std::move(onError),
                  [this, access, domain, type, userId, onSuccess] {
                      // The words differ from SetStats: access must be "client" here, and domain
                      // holds the "public" or "private" that SetStats stored in the access column.
                      if (access != "client") throw ServiceError(400, "Unknown statistics access: " + access);
                      if (type != "player") throw ServiceError(400, "Unknown statistics type: " + type);
                      if (domain != "public" && domain != "private") {
                          throw ServiceError(400, "Unknown statistics domain: " + domain);
                      }
                      // Checked before the player is looked up, so asking for another player's
                      // private statistics gives 403 whether or not that id exists.
                      if (domain == "private" && userId != user_.id) {
                          throw ServiceError(403, "Private statistics are readable by their own player only");
                      }
                      auto stats = db_.Read([&] {
                          // Tells an unknown player, answered with 404, from a known one without
                          // statistics, who gets an empty map.
                          auto known = db_.Prepare("SELECT 1 FROM backend_users WHERE id = ?1");
                          known.Bind(1, userId);
                          if (!known.Step()) throw ServiceError(404, "Unknown player");
                          BackendStats found;
                          auto select =
                              db_.Prepare("SELECT name, value FROM backend_stats WHERE user_id = ?1 AND access = ?2");
                          select.BindAll(userId, domain);
                          while (select.Step()) found[select.Text(0)] = select.Text(1);
                          return found;
                      });
                      return Answer(onSuccess, stats);
                  });
}

// --- Leaderboards.

void LocalBackendService::GetBoard(const std::string& boardId, int from, int max,
                                   std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                                   Failed onError) {
    ClientRequest("GetBoard", {boardId, std::to_string(from), std::to_string(max)}, std::move(onError),
                  [this, boardId, from, max, onSuccess] {
                      // SQLite reads a negative LIMIT as no limit, so a negative max must not
                      // reach the query. A max of 0 is allowed and gives an empty list.
                      if (from < 0 || max < 0 || max > MaxBoardEntries) {
                          throw ServiceError(400, "A board is read from index 0 or later, at most 1000 entries");
                      }
                      auto entries = db_.Read([&] {
                          RequireBoard(boardId);
                          std::vector<LeaderboardEntry> found;
                          auto select = db_.Prepare(
                              "SELECT user_id, score FROM backend_scores WHERE board_id = ?1"
                              " ORDER BY score DESC, submitted ASC LIMIT ?3 OFFSET ?2");
                          select.BindAll(boardId, from, max);
                          while (select.Step()) {
                              // The rank is the position on the board, counted from 1. With from =
                              // 10 the first row gets 10 + 0 + 1 = 11 and the next 12. Players
                              // with equal scores still get different ranks, the earlier
                              // submission first.
                              found.push_back({select.Int64(0), from + static_cast<std::int64_t>(found.size()) + 1,
                                               select.Double(1)});
                          }
                          return found;
                      });
                      return Answer(onSuccess, entries);
                  });
}

void LocalBackendService::SetScore(const std::string& boardId, double score, Done onSuccess, Failed onError) {
    // An infinite or NaN score is dumped as null, so building the description does not fail before
    // the check below runs.
    ClientRequest(
        "SetScore", {boardId, nlohmann::json(score).dump()}, std::move(onError), [this, boardId, score, onSuccess] {
            if (!std::isfinite(score)) throw ServiceError(400, "A score must be a finite number");
            // The submitted numbers form one rising sequence over all boards. If the highest is 7,
            // a new score of 50 gets 8; sending 50 again keeps 8, while 60 takes the next number.
            // The new score replaces the old one even when it is lower. SQLite evaluates both SET
            // expressions against the old row, so the comparison still sees the previous score.
            db_.Write([&] {
                RequireBoard(boardId);
                // A changed score counts as a new submission; the same score keeps its place in a tie.
                db_.Execute(
                    "INSERT INTO backend_scores (board_id, user_id, score, submitted)"
                    " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(submitted), 0) + 1 FROM backend_scores))"
                    " ON CONFLICT (board_id, user_id) DO UPDATE SET"
                    " submitted = CASE WHEN score = excluded.score THEN submitted ELSE excluded.submitted END,"
                    " score = excluded.score",
                    boardId, user_.id, score);
            });
            return Answer(onSuccess);
        });
}

// --- Cloud saving.

void LocalBackendService::EnsureRemoteManifest(std::function<void(const CloudManifest&)> onSuccess, Failed onError) {
    ClientRequest("EnsureRemoteManifest", {}, std::move(onError), [this, onSuccess] {
        // Only lists the names of the cloud files; mirroring is not started.
        CloudManifest manifest{cloud_.RemoteFiles(user_.id)};
        return Answer(onSuccess, manifest);
    });
}

void LocalBackendService::StartCloudSaving(int pollingSeconds, Done onSuccess, Failed onError) {
    ClientRequest("StartCloudSaving", {std::to_string(pollingSeconds)}, std::move(onError),
                  [this, pollingSeconds, onSuccess] {
                      CheckPollingSeconds(pollingSeconds);
                      // user_.id is read when the work runs, so the folder mirrored is that of the
                      // user signed in at that time.
                      cloud_.Start(user_.id, pollingSeconds);
                      return Answer(onSuccess);
                  });
}

void LocalBackendService::ReinitializeCloudSaving(int pollingSeconds, Done onSuccess, Failed onError) {
    ClientRequest("ReinitializeCloudSaving", {std::to_string(pollingSeconds)}, std::move(onError),
                  [this, pollingSeconds, onSuccess] {
                      CheckPollingSeconds(pollingSeconds);
                      // Local copies of files that also exist in the cloud are overwritten, so
                      // local edits not yet uploaded are lost.
                      cloud_.Reinitialize(user_.id, pollingSeconds);
                      return Answer(onSuccess);
                  });
}

std::filesystem::path LocalBackendService::LocalCloudFolder() const {
    // The mirrored user takes precedence over the signed-in one. Without mirroring the signed-in
    // user's folder is returned, and before WhenReady has succeeded an empty path.
    if (auto mirrored = cloud_.MirroredUser()) return cloud_.FolderOf(*mirrored);
    return ready_ ? cloud_.FolderOf(user_.id) : std::filesystem::path();
}

// --- Records.

BackendUser LocalBackendService::LoadUser(std::int64_t id) {
    return db_.Read([&] {
        BackendUser user;
        auto select = db_.Prepare("SELECT email FROM backend_users WHERE id = ?1");
        select.Bind(1, id);
        if (!select.Step()) throw ServiceError(404, "Unknown user");
        user.id = id;
        // A guest's NULL address leaves the field at its default.
        if (!select.IsNull(0)) user.email = select.Text(0);
        // Ordering by kind gives the links a stable order. The numbers are cast straight back to
        // ProviderKind, so the values of its enumerators must not change once links are stored.
        auto links = db_.Prepare("SELECT kind, provider_user_id FROM backend_links WHERE user_id = ?1 ORDER BY kind");
        links.Bind(1, id);
        while (links.Step()) user.links.push_back({static_cast<ProviderKind>(links.Int(0)), links.Text(1)});
        return user;
    });
}

// Separates its two failures: 401 for a token the database does not know, 404 from LoadUser for a
// missing user row.
BackendUser LocalBackendService::LoadTokenUser(const std::string& token) {
    auto id = UserOfToken(token);
    if (!id) throw ServiceError(401, "Invalid token");
    return LoadUser(*id);
}

std::optional<std::int64_t> LocalBackendService::UserOfToken(const std::string& token) {
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare("SELECT user_id FROM backend_tokens WHERE digest = ?1");
        select.Bind(1, Secrets::Digest(token));
        if (!select.Step()) return std::nullopt;
        return select.Int64(0);
    });
}

std::optional<std::int64_t> LocalBackendService::UserOfEmail(const std::string& email) {
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare("SELECT id FROM backend_users WHERE email_key = ?1");
        select.Bind(1, EmailKey(email));
        if (!select.Step()) return std::nullopt;
        return select.Int64(0);
    });
}

std::int64_t LocalBackendService::CreateGuest() {
    return db_.Write([&] {
        // Draws ids until one is free. The probe and the insert share one Write, so the id cannot
        // be taken in between. Only id and creation time are set, which is what makes the user a
        // guest until RegisterEmail.
        for (;;) {
            auto id = Secrets::RandomId();
            auto taken = db_.Prepare("SELECT 1 FROM backend_users WHERE id = ?1");
            taken.Bind(1, id);
            if (taken.Step()) continue;
            db_.Execute("INSERT INTO backend_users (id, created_at) VALUES (?1, ?2)", id, NowUnixSeconds());
            return id;
        }
    });
}

// The returned string is the only copy of the token, as the table holds just its digest. Earlier
// tokens of the user stay valid, so several devices can be signed in to one account.
std::string LocalBackendService::IssueToken(std::int64_t userId) {
    auto token = Secrets::RandomHex(32);
    db_.Write([&] {
        db_.Execute("INSERT INTO backend_tokens (digest, user_id) VALUES (?1, ?2)", Secrets::Digest(token), userId);
    });
    return token;
}

// Opens no Read or Write of its own, like LinkedUser and RequireBoard; the callers here wrap it in
// one together with the steps that rely on its result.
std::string LocalBackendService::ProviderUserOf(ProviderKind kind, const std::string& providerToken) {
    auto select =
        db_.Prepare("SELECT provider_user_id FROM backend_provider_accounts WHERE kind = ?1 AND token_digest = ?2");
    select.BindAll(static_cast<int>(kind), Secrets::Digest(providerToken));
    if (!select.Step()) throw ServiceError(401, "Invalid provider token");
    return select.Text(0);
}

std::optional<std::int64_t> LocalBackendService::LinkedUser(ProviderKind kind, const std::string& providerUserId) {
    auto select = db_.Prepare("SELECT user_id FROM backend_links WHERE kind = ?1 AND provider_user_id = ?2");
    select.BindAll(static_cast<int>(kind), providerUserId);
    if (!select.Step()) return std::nullopt;
    return select.Int64(0);
}

void LocalBackendService::RequireBoard(const std::string& boardId) {
    auto select = db_.Prepare("SELECT 1 FROM backend_boards WHERE id = ?1");
    select.Bind(1, boardId);
    if (!select.Step()) throw ServiceError(404, "Leaderboard not found: " + boardId);
}

// The file holds the token itself, since UserOfToken computes the digest from it. A write failure
// becomes a ServiceError with status 500 and a message that names the cause.
void LocalBackendService::StoreSession(const std::string& token) {
    try {
        DeviceFile::Write(SessionFile(), token);
    } catch (const std::runtime_error& error) {
        throw ServiceError(500, std::string("The session cannot be kept on this device: ") + error.what());
    }
}

// The new session is opened before the old one is closed, so if Open throws, the previous proof is
// still held. On the first call, and in the destructor of a client that never became ready, Close
// receives the proof as it was constructed.
void LocalBackendService::OpenSession(std::int64_t userId) {
    auto proof = sessions_.Open(userId);
    sessions_.Close(sessionProof_);
    sessionProof_ = std::move(proof);
}

std::filesystem::path LocalBackendService::SessionFile() const {
    return options_.deviceFolder / "backend-session";
}

}  // namespace platform
