#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/servicesdb/Statement.h"

struct sqlite3;

namespace platform {

// One connection to the services database, the file that every game process on the machine shares with the
// local online services. It runs in WAL mode, so readers never wait for a writer; a writer that finds another
// process holding the write lock waits (the busy timeout) and then starts its transaction again, so a locked
// database delays a request instead of failing it. Only a lock held for longer than `giveUpAfter` ends in a
// DatabaseError, so that a stuck peer cannot hang the game for ever.
//
// Main thread only (one connection per service instance).
class ServicesDatabase {
public:
    struct Options {
        std::chrono::milliseconds busyTimeout{2000};
        std::chrono::milliseconds giveUpAfter{std::chrono::minutes(5)};
    };

    explicit ServicesDatabase(const std::filesystem::path& file);
    ServicesDatabase(const std::filesystem::path& file, Options options);
    ~ServicesDatabase();
    ServicesDatabase(const ServicesDatabase&) = delete;
    ServicesDatabase& operator=(const ServicesDatabase&) = delete;

    const std::filesystem::path& File() const { return file_; }

    Statement Prepare(std::string_view sql);
    // Prepares, binds `args` in order and runs; returns the number of changed rows.
    template <class... Args>
    int Execute(std::string_view sql, const Args&... args) {
        return Prepare(sql).BindAll(args...).Run();
    }
    std::int64_t LastInsertRowId() const;

    // Runs `work` inside a write transaction (the write lock is taken at the start). When the database is
    // busy the transaction is rolled back and `work` runs again from the start, so it must not have effects
    // outside the database before it returns. Any other exception rolls back and propagates. Nested calls join
    // the outer transaction.
    template <class Work>
    auto Write(Work&& work) {
        return Transact(true, std::forward<Work>(work));
    }
    // The same for a group of reads that must see one snapshot.
    template <class Work>
    auto Read(Work&& work) {
        return Transact(false, std::forward<Work>(work));
    }

    // Brings the tables of `component` (for example "backend") to the last of `steps`: step i runs once, in
    // order, inside one transaction with the version record, so concurrent openers apply each step once.
    // A database already past `steps` (written by a newer build) is refused.
    void Migrate(const std::string& component, const std::vector<std::string>& steps);

private:
    template <class Work>
    auto Transact(bool write, Work&& work) {
        using Result = std::invoke_result_t<Work&>;
        if (depth_ > 0) return work();
        auto started = std::chrono::steady_clock::now();
        for (int attempt = 0;; ++attempt) {
            try {
                Begin(write);
                ++depth_;
                if constexpr (std::is_void_v<Result>) {
                    work();
                    --depth_;
                    Commit();
                    return;
                } else {
                    Result result = work();
                    --depth_;
                    Commit();
                    return result;
                }
            } catch (const Statement::BusyError&) {
                depth_ = 0;
                Rollback();
                WaitBeforeRetry(started, attempt);
            } catch (...) {
                depth_ = 0;
                Rollback();
                throw;
            }
        }
    }

    void Begin(bool write);
    void Commit();
    void Rollback() noexcept;
    void ExecuteScript(const std::string& sql);
    void WaitBeforeRetry(std::chrono::steady_clock::time_point started, int attempt) const;

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
};

}  // namespace platform
