/*
 * Wraps a SQLite prepared statement from compilation to finalisation. Parameters are bound first,
 * Step then moves through the rows, and the column getters read the current one; Run does the
 * stepping for callers that need no rows. Result codes are sorted into success, BusyError for lock
 * conflicts that a transaction can retry, and DatabaseError for the rest.
 */
#include "platform/servicesdb/Statement.h"

#include <sqlite3.h>

#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {
bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // Only the first statement in `sql` is compiled; later ones are ignored because no tail
    // pointer is passed.
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (IsBusy(rc)) throw BusyError{};
    if (rc != SQLITE_OK) throw DatabaseError(std::string("services database: ") + sqlite3_errmsg(db_), rc);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    // Finalising a null statement does nothing, so the moved-from object can be destroyed without
    // releasing the handle twice.
    other.stmt_ = nullptr;
}

void Statement::Check(int rc) const {
    if (rc == SQLITE_OK) return;
    if (IsBusy(rc)) throw BusyError{};
    throw DatabaseError(std::string("services database: ") + sqlite3_errmsg(db_), rc);
}

// Binding works only before the first Step or after a reset; SQLite rejects it while rows are
// being read, and Check throws.
Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // Explicit length: the text is stored byte for byte, embedded zero bytes included.
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::Bind(int index, const std::vector<unsigned char>& blob) {
    Check(sqlite3_bind_blob64(stmt_, index, blob.data(), blob.size(), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The reset ends the failed run, so the statement does not stay active while the transaction
    // rolls back. SQLite keeps the error, so Check can still read its message.
    sqlite3_reset(stmt_);
    Check(rc);
    return false;
}

int Statement::Run() {
    while (Step()) {
    }
    return sqlite3_changes(db_);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// Columns count from 0, although parameters count from 1. NULL reads as 0 here, so use IsNull
// where the difference matters.
std::int64_t Statement::Int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::Text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length. NULL becomes an empty string.
    int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::vector<unsigned char> Statement::Blob(int column) const {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both give an
    // empty vector.
    return bytes ? std::vector<unsigned char>(bytes, bytes + size) : std::vector<unsigned char>();
}

}  // namespace platform
