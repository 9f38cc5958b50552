/*
 * Exercises ServicesDatabase on real files in temporary folders, both within one process and
 * between processes. Migrate brings the schema up to date, Write wraps a callable in a
 * transaction, and Prepare or Execute run the SQL inside or outside it. The tests on locking and
 * first-time migration fork children through Child, because the rules they check concern separate
 * connections competing for one file. A pipe lets the parent wait until a child really holds the
 * write lock.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/standinkit/ServiceErrors.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A child process that runs `work` and exits with 0 when it returns true; `ready` is written to `signal` by
// the child when it wants the parent to go on.
struct Child {
    pid_t pid = -1;
    // Read end of the pipe, held by the parent until Exit closes it.
    int signal = -1;

    // Each side closes the pipe end it does not use. The parent must drop its write end, or a
    // child that died without signalling would leave the pipe open and AwaitSignal would wait out
    // its full time.
    static Child Run(std::function<bool(int signalFd)> work) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Stays false when the work throws, so an exception becomes exit code 1 instead of
            // unwinding into the child's copy of the test runner.
            bool ok = false;
            try {
                ok = work(fds[1]);
            } catch (...) {
            }
            // Unlike exit, this skips the exit handlers and stdio buffers copied from the parent.
            _exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        return {pid, fds[0]};
    }
    // Waits up to 10 s for the child's signal.
    bool AwaitSignal() const {
        pollfd waiting{signal, POLLIN, 0};
        char byte = 0;
        // poll also returns 1 when the child has closed the pipe, so only a byte actually read
        // counts as the signal.
        return ::poll(&waiting, 1, 10'000) == 1 && ::read(signal, &byte, 1) == 1;
    }
    // Blocks until the child ends, and gives -1 if a signal killed it. Call it once per child,
    // since it reaps the process and closes the descriptor.
    int Exit() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(signal);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

void SendSignal(int fd) {
    char byte = 1;
    (void)::write(fd, &byte, 1);
}

// Order matters: the second step alters the table made by the first. SQLite needs the non-null
// default to add a NOT NULL column.
const std::vector<std::string> Steps = {"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT NOT NULL)",
                                        "ALTER TABLE notes ADD COLUMN stamp INTEGER NOT NULL DEFAULT 0"};

// The table name is joined into the SQL because a bound parameter cannot stand for an identifier.
int CountRows(ServicesDatabase& db, const char* table) {
    auto select = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
    select.Step();
    return select.Int(0);
}

TEST(ServicesDatabaseTest, TextIsStoredAndReturnedByteForByte) {
    testsupport::TempDir dir;
    ServicesDatabase db(dir / "services.db");
    db.Migrate("notes", Steps);
    // The explicit length 9 keeps the text after the zero byte; without it the string would end at
    // "zero".
    const std::string texts[] = {"'); DROP TABLE notes; --", std::string("zero\0byte", 9), "\"quoted\" %_ wildcards",
                                 "Ünïcødé 😀", ""};
    for (const auto& text : texts) {
        db.Write([&] { db.Execute("INSERT INTO notes (body) VALUES (?1)", text); });
        auto select = db.Prepare("SELECT body FROM notes WHERE id = ?1");
        // An INTEGER PRIMARY KEY column is the rowid itself, so this finds the row just inserted.
        select.Bind(1, db.LastInsertRowId());
        ASSERT_TRUE(select.Step());
        EXPECT_EQ(select.Text(0), text);
    }
    EXPECT_EQ(CountRows(db, "notes"), 5);
}

TEST(ServicesDatabaseTest, MigrationRunsEachStepOnceAndRefusesANewerDatabase) {
    testsupport::TempDir dir;
    {
        // The inner scope closes this connection, so the second one can learn the applied steps
        // only from the file.
        ServicesDatabase db(dir / "services.db");
        db.Migrate("notes", {Steps[0]});
        db.Write([&] { db.Execute("INSERT INTO notes (body) VALUES ('kept')"); });
    }
    ServicesDatabase db(dir / "services.db");
    db.Migrate("notes", Steps);  // only the second step runs: a rerun of the first would fail
    db.Migrate("notes", Steps);
    auto select = db.Prepare("SELECT body, stamp FROM notes");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Text(0), "kept");
    EXPECT_EQ(select.Int(1), 0);
    // Another component keeps its own version.
    db.Migrate("other", {"CREATE TABLE other_things (id INTEGER)"});

    // Two steps are already applied to "notes" and this list knows one, which marks the database
    // as newer than the caller.
    EXPECT_THROW(db.Migrate("notes", {Steps[0]}), DatabaseError);
}

TEST(ServicesDatabaseTest, AFailedTransactionLeavesNothingBehind) {
    testsupport::TempDir dir;
    ServicesDatabase db(dir / "services.db");
    db.Migrate("notes", Steps);
    // The exception must leave Write with its own type, after the insert has been rolled back.
    EXPECT_THROW(db.Write([&] {
        db.Execute("INSERT INTO notes (body) VALUES ('half')");
        throw ServiceError(400, "refused");
    }),
                 ServiceError);
    EXPECT_EQ(CountRows(db, "notes"), 0);
    // Write passes on the callable's result, here the one row changed, and the connection still
    // works after the rollback.
    EXPECT_EQ(db.Write([&] { return db.Execute("INSERT INTO notes (body) VALUES ('whole')"); }), 1);
}

// Another process holds the write lock for 1.5 s.
Child HoldWriteLock(const std::filesystem::path& file) {
    auto child = Child::Run([file](int signal) {
        // The child opens its own connection, as a SQLite connection must not be carried across a
        // fork.
        ServicesDatabase db(file);
        db.Write([&] {
            db.Execute("INSERT INTO notes (body) VALUES ('child')");
            // Sent after the insert and before the commit, so the parent goes on while the lock is
            // held.
            SendSignal(signal);
            std::this_thread::sleep_for(1500ms);
        });
        return true;
    });
    return child;
}

TEST(ServicesDatabaseTest, AWriteWaitsForAnotherProcessHoldingTheLockWhileReadsGoOn) {
    testsupport::TempDir dir;
    auto file = dir / "services.db";
    // The temporary closes its connection before the fork.
    ServicesDatabase(file).Migrate("notes", Steps);

    auto child = HoldWriteLock(file);
    ASSERT_TRUE(child.AwaitSignal());
    // A busy timeout far below the lock's length: the write must outlast it by retrying.
    ServicesDatabase db(file, {.busyTimeout = 100ms});
    // Timing starts after the signal and the opening, when part of the 1.5 s has already passed;
    // hence the lower bound of 1000 ms below.
    auto started = Clock::now();
    EXPECT_EQ(CountRows(db, "notes"), 0);  // WAL: a reader does not wait for the writer
    EXPECT_LT(Clock::now() - started, 500ms);

    db.Write([&] { db.Execute("INSERT INTO notes (body) VALUES ('parent')"); });
    EXPECT_GT(Clock::now() - started, 1000ms);
    EXPECT_EQ(child.Exit(), 0);
    EXPECT_EQ(CountRows(db, "notes"), 2);
}

TEST(ServicesDatabaseTest, ALockHeldLongerThanTheLimitEndsInAnError) {
    testsupport::TempDir dir;
    auto file = dir / "services.db";
    ServicesDatabase(file).Migrate("notes", Steps);

    auto child = HoldWriteLock(file);
    ASSERT_TRUE(child.AwaitSignal());
    // The 300 ms limit runs out well before the child's 1.5 s, so the write must fail.
    ServicesDatabase db(file, {.busyTimeout = 100ms, .giveUpAfter = 300ms});
    EXPECT_THROW(db.Write([&] { db.Execute("INSERT INTO notes (body) VALUES ('parent')"); }), DatabaseError);
    EXPECT_EQ(child.Exit(), 0);
    EXPECT_EQ(CountRows(db, "notes"), 1);
}

TEST(ServicesDatabaseTest, ProcessesOpeningAFreshDatabaseTogetherMigrateItOnce) {
    testsupport::TempDir dir;
    auto file = dir / "services.db";
    // A second run would fail on CREATE TABLE and turn that child's exit code into 1.
    const std::vector<std::string> steps = {
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT NOT NULL); INSERT INTO notes (body) VALUES ('seed')"};
    std::vector<Child> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(Child::Run([&](int) {
            ServicesDatabase(file).Migrate("notes", steps);
            return true;
        }));
    }
    for (auto& child : children) EXPECT_EQ(child.Exit(), 0);
    ServicesDatabase db(file);
    EXPECT_EQ(CountRows(db, "notes"), 1);
}

}  // namespace
}  // namespace platform
