/*
 * Opens and configures one SQLite connection, supplies the transaction primitives that the
 * header's Write and Read templates drive, and upgrades table layouts. A lock conflict surfaces as
 * BusyError from a statement or script; the retry loops catch it, pause in WaitBeforeRetry and try
 * again until the time limit turns it into a DatabaseError. Migrate runs on top of Write, so it
 * gets the same retries and rollback.
 */
#include "platform/servicesdb/ServicesDatabase.h"

#include <sqlite3.h>

#include <thread>

#include "engine/Log.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

ServicesDatabase::ServicesDatabase(const std::filesystem::path& file) : ServicesDatabase(file, Options{}) {}

ServicesDatabase::ServicesDatabase(const std::filesystem::path& file, Options options)
    : file_(file), options_(options) {
    // A directory that cannot be created is not reported here, because opening the file then fails
    // with a message of its own.
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    // NOMUTEX drops SQLite's lock around the connection, so two threads must not use it at the
    // same time.
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the error text,
        // so the message is copied before the handle is closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("services database " + file_.string() + " cannot be opened: " + message, rc);
    }
    // Extended codes carry detail above the low byte, which is why the busy checks mask with 0xff:
    // SQLITE_BUSY_SNAPSHOT, 517, masks to 5, SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(options_.busyTimeout.count()));
    // Switching to WAL needs a moment of exclusive access; another process opening at the same time waits.
    auto started = std::chrono::steady_clock::now();
    for (int attempt = 0;; ++attempt) {
        try {
            Prepare("PRAGMA journal_mode=WAL").Run();
            break;
        } catch (const Statement::BusyError&) {
            WaitBeforeRetry(started, attempt);
        }
    }
    // In WAL mode, NORMAL skips the sync at each commit. A power loss may undo the latest commits
    // but does not corrupt the database.
    Prepare("PRAGMA synchronous=NORMAL").Run();
    // SQLite applies this setting per connection and ignores it inside a transaction, so it is set
    // here before any begins.
    Prepare("PRAGMA foreign_keys=ON").Run();
}

ServicesDatabase::~ServicesDatabase() {
    // sqlite3_close refuses to close while prepared statements remain, so each Statement must be
    // destroyed before its database.
    sqlite3_close(db_);
}

Statement ServicesDatabase::Prepare(std::string_view sql) {
    return Statement(db_, sql);
}

std::int64_t ServicesDatabase::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

// Unlike Prepare, this accepts several statements separated by semicolons, as a migration step may
// need, but takes no parameters.
void ServicesDatabase::ExecuteScript(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc == SQLITE_OK) return;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw Statement::BusyError{};
    throw DatabaseError("services database: " + message, rc);
}

void ServicesDatabase::Begin(bool write) {
    // IMMEDIATE claims the write lock at once, so a conflict normally shows before `work` has run.
    // DEFERRED takes its snapshot at the first read.
    ExecuteScript(write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
}

void ServicesDatabase::Commit() {
    ExecuteScript("COMMIT");
}

void ServicesDatabase::Rollback() noexcept {
    // Autocommit is on when no transaction is open, as when BEGIN itself failed or SQLite has
    // already rolled back; a ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void ServicesDatabase::WaitBeforeRetry(std::chrono::steady_clock::time_point started, int attempt) const {
    auto waited = std::chrono::steady_clock::now() - started;
    // The limit is checked only after a failed attempt, so even a zero `giveUpAfter` allows one
    // try.
    if (waited >= options_.giveUpAfter) {
        throw DatabaseError("services database " + file_.filename().string() + " stayed locked by another process",
                            SQLITE_BUSY);
    }
    if (attempt == 0) engine::Log::Warning("Services database is locked by another process; waiting");
    // The busy timeout already waited; a short pause keeps a retry loop from spinning when the lock is
    // refused at once (a stale WAL snapshot).
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void ServicesDatabase::Migrate(const std::string& component, const std::vector<std::string>& steps) {
    Write([&] {
        ExecuteScript(
            "CREATE TABLE IF NOT EXISTS schema_versions ("
            " component TEXT PRIMARY KEY, version INTEGER NOT NULL)");
        auto select = Prepare("SELECT version FROM schema_versions WHERE component = ?1");
        select.Bind(1, component);
        // A component without a row counts as version 0 and gets all steps. With version 2 stored
        // and four steps, steps[2] and steps[3] run and 4 is recorded, so steps may only be
        // appended, not reordered or removed.
        std::int64_t version = select.Step() ? select.Int64(0) : 0;
        if (version > static_cast<std::int64_t>(steps.size())) {
            throw DatabaseError("services database " + file_.filename().string() + " holds " + component +
                                    " tables of a newer version (" + std::to_string(version) + ")",
                                SQLITE_MISMATCH);
        }
        for (auto i = static_cast<std::size_t>(version); i < steps.size(); ++i) ExecuteScript(steps[i]);
        Execute(
            "INSERT INTO schema_versions (component, version) VALUES (?1, ?2)"
            " ON CONFLICT (component) DO UPDATE SET version = excluded.version",
            component, static_cast<std::int64_t>(steps.size()));
    });
}

}  // namespace platform
