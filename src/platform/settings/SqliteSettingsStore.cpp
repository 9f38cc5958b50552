#include "platform/settings/SqliteSettingsStore.h"

#include <bit>
#include <cstdint>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

namespace fs = std::filesystem;
using engine::Log;

namespace {

// How a value's kind is stored beside it. Reals are kept as their 32-bit pattern, so every float (NaN, -0)
// reads back exactly.
enum Kind : int { KindInt = 0, KindFloat = 1, KindText = 2 };

constexpr int BusyTimeoutMs = 1000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// The failures that are the file's own; every other one (busy, locked, out of memory or descriptors, a log
// file that cannot be opened) says nothing about the file, which then stays where it is.
bool FileDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The value of a row read by the load query; false for a row this store did not write.
bool ReadValue(sqlite3_stmt* row, SettingsValue& value) {
    int kind = sqlite3_column_int(row, 1);
    int type = sqlite3_column_type(row, 2);
    sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (kind == KindInt && type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
        value = static_cast<std::int32_t>(number);
    } else if (kind == KindFloat && type == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
        value = std::bit_cast<float>(static_cast<std::uint32_t>(number));
    } else if (kind == KindText && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
        const void* data = sqlite3_column_blob(row, 2);
        int size = sqlite3_column_bytes(row, 2);
        value = size > 0 ? std::string(static_cast<const char*>(data), size) : std::string();
    } else {
        return false;
    }
    return true;
}

// A store for this run only, starting with `values`, and the one line that says so.
std::shared_ptr<SettingsStore> InMemory(const std::string& problem,
                                        std::unordered_map<std::string, SettingsValue> values = {}) {
    Log::Error("Settings: " + problem + "; this run keeps its settings in memory only");
    return std::make_shared<MemorySettingsStore>(std::move(values));
}

}  // namespace

struct SqliteSettingsStore::Database {
    // Declared first, closed last: the statements are finalized before it.
    Connection connection;
    Statement upsert;
    Statement deleteAll;
    fs::path file;
    std::string error;
    // Opened from a file that cannot be written; nothing past the load was prepared.
    bool readOnly = false;

    // The open database with every stored value read into `values`; null when it cannot be used, with the
    // failing code and a description of the problem. The file is closed again on failure.
    static std::unique_ptr<Database> Open(const fs::path& file, std::unordered_map<std::string, SettingsValue>& values,
                                          int& code, std::string& problem) {
        auto database = std::make_unique<Database>();
        database->file = file;
        code = database->Open(values);
        if (code == SQLITE_OK) return database;
        problem = file.string() + " cannot be used (" + database->error + ")";
        return nullptr;
    }

    // SQLITE_OK, or the failing code with `error` saying what failed.
    int Open(std::unordered_map<std::string, SettingsValue>& values) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection.reset(raw);
        if (rc != SQLITE_OK) return Fail(rc, "open");
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, BusyTimeoutMs);

        // Everything that can find the file unusable runs before anything is written to it, so a file that is
        // moved aside stays as it was found.
        std::string check;
        if ((rc = Query("PRAGMA quick_check", check)) != SQLITE_OK) return rc;
        if (check != "ok") {
            error = "integrity check: " + check;
            return SQLITE_CORRUPT;
        }
        rc = Execute(
            "CREATE TABLE IF NOT EXISTS settings("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB NOT NULL) WITHOUT ROWID");
        if (rc != SQLITE_OK) return rc;
        if ((rc = Load(values)) != SQLITE_OK) return rc;
        readOnly = sqlite3_db_readonly(raw, "main") == 1;
        if (readOnly) return SQLITE_OK;

        // Write-ahead logging keeps a half-written transaction out of the database after a crash; with it,
        // "normal" syncing stays consistent even on power loss. Without it, every commit waits for the disk.
        std::string mode;
        if ((rc = Query("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return rc;
        if ((rc = Execute(mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) != SQLITE_OK)
            return rc;
        if ((rc = Prepare("INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                          upsert)) != SQLITE_OK)
            return rc;
        return Prepare("DELETE FROM settings", deleteAll);
    }

    int Load(std::unordered_map<std::string, SettingsValue>& values) {
        Statement select;
        int rc = Prepare("SELECT key, kind, value FROM settings", select);
        if ((rc & 0xff) == SQLITE_ERROR) {
            // The table exists without these columns: the database is some other program's, not this store's.
            error = "not a settings database: " + error;
            return SQLITE_NOTADB;
        }
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            // Only a hand-edited file holds other rows; they are left in it, unread.
            SettingsValue value;
            if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT || !ReadValue(select.get(), value)) {
                Log::Warning("Settings: ignored a stored entry of an unknown form in " + file.string());
                continue;
            }
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                            sqlite3_column_bytes(select.get(), 0));
            values.insert_or_assign(std::move(key), std::move(value));
        }
        return rc == SQLITE_DONE ? SQLITE_OK : Fail(rc, "read");
    }

    int Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK ? rc : Fail(rc, sql);
    }

    int Execute(const char* sql) {
        int rc = sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? rc : Fail(rc, sql);
    }

    // Runs a statement that answers one text, and keeps the first row's first column.
    int Query(const char* sql, std::string& answer) {
        Statement statement;
        int rc = Prepare(sql, statement);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW) return Fail(rc, sql);
        if (auto text = sqlite3_column_text(statement.get(), 0)) answer = reinterpret_cast<const char*>(text);
        return SQLITE_OK;
    }

    int Fail(int rc, const std::string& step) {
        error = step + ": " + (connection ? sqlite3_errmsg(connection.get()) : sqlite3_errstr(rc));
        return rc;
    }

    // Steps a bound statement to its end and makes it ready for the next use; false (logged) on failure.
    bool Run(sqlite3_stmt* statement, int bindResult, const std::string& what) {
        int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
        sqlite3_reset(statement);
        if (rc == SQLITE_DONE) return true;
        Log::Error("Settings: cannot " + what + " in " + file.string() + ": " + sqlite3_errmsg(connection.get()));
        return false;
    }
};

SqliteSettingsStore::SqliteSettingsStore(std::unique_ptr<Database> database,
                                         std::unordered_map<std::string, SettingsValue> values)
    : SettingsStore(std::move(values)), database_(std::move(database)) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;

std::shared_ptr<SettingsStore> SqliteSettingsStore::Open(const fs::path& deviceFolder) {
    std::error_code error;
    fs::create_directories(deviceFolder, error);
    if (error) return InMemory("cannot create the device folder " + deviceFolder.string() + ": " + error.message());
    const fs::path file = deviceFolder / FileName;

    std::unordered_map<std::string, SettingsValue> values;
    int code = SQLITE_OK;
    std::string problem;
    auto database = Database::Open(file, values, code, problem);
    if (!database) {
        if (!FileDamaged(code)) return InMemory(problem);
        fs::path aside;
        try {
            aside = DeviceFile::SetAside(file, {"-wal", "-shm"});
        } catch (const std::system_error& failure) {
            return InMemory(problem + "; it could not be set aside (" + failure.what() + ")");
        }
        Log::Error("Settings: " + problem + "; moved it to " + aside.string() + " and started with empty settings");
        values.clear();
        database = Database::Open(file, values, code, problem);
        if (!database) return InMemory(problem);
    }
    if (database->readOnly) return InMemory(file.string() + " can be read but not written", std::move(values));
    return std::shared_ptr<SettingsStore>(new SqliteSettingsStore(std::move(database), std::move(values)));
}

bool SqliteSettingsStore::Persist(const std::string& key, const SettingsValue& value) {
    sqlite3_stmt* upsert = database_->upsert.get();
    int rc = sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) {
        if (auto* number = std::get_if<std::int32_t>(&value)) {
            rc = sqlite3_bind_int(upsert, 2, KindInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, *number);
        } else if (auto* real = std::get_if<float>(&value)) {
            rc = sqlite3_bind_int(upsert, 2, KindFloat);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*real));
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_int(upsert, 2, KindText);
            // A zero-length blob needs a non-null pointer, which std::string's data() always is.
            if (rc == SQLITE_OK) rc = sqlite3_bind_blob64(upsert, 3, text.data(), text.size(), SQLITE_STATIC);
        }
    }
    return database_->Run(upsert, rc, "store \"" + key + "\"");
}

bool SqliteSettingsStore::PersistDeleteAll() {
    return database_->Run(database_->deleteAll.get(), SQLITE_OK, "delete all settings");
}

bool SqliteSettingsStore::FlushToStorage() {
    // Copies the log into the database file and waits for the disk. Called directly, not as the pragma: run from
    // inside a statement, the first checkpoint of a database just switched to write-ahead logging (before any
    // transaction has opened the log) is refused as locked, and a busy one passes for done.
    int rc = sqlite3_wal_checkpoint_v2(database_->connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                       nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Settings: cannot flush " + database_->file.string() + ": " +
               sqlite3_errmsg(database_->connection.get()));
    return false;
}

}  // namespace platform
