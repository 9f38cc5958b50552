/*
 * Checks that what one process writes is seen by another, and that a lock held elsewhere only
 * delays a write. RunChild forks and runs a lambda in the child, Tell and Hear carry text lines
 * from child to parent through a pipe, and ChildExit turns the outcome into an exit code. The
 * parent has to Hear before it calls ChildExit, which closes the pipe. The child waits with
 * Answered, the parent with the fixture's Await.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "SocialFixture.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Two game processes on one machine: the second runs in a forked child with its own device folder and its
// own connection to the shared services.db.
class TwoProcessesTest : public SocialFixture {
protected:
    // Collects the child when a failed ASSERT left the test before ChildExit. After ChildExit the
    // pid is -1, so nothing is waited for twice.
    ~TwoProcessesTest() override {
        if (childPid > 0) ::waitpid(childPid, nullptr, 0);
    }

    // Runs `work` in the child; it exits with 0 when `work` returns true. `Tell` sends a line to the parent.
    void RunChild(std::function<bool()> work) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The child works on copies of all memory, captured variables included. What it assigns
        // never reaches the parent; only the pipe and the exit code do.
        childPid = ::fork();
        if (childPid == 0) {
            ::close(fds[0]);
            toParent = fds[1];
            devices.clear();  // the parent's connections stay untouched
            // Work the parent had queued before the fork would otherwise run a second time in the
            // child.
            engine::Dispatcher::Clear();
            engine::Clock::Reset();
            // Stays false when `work` throws. The exception must not leave this block, or the
            // child would carry on inside the test runner.
            bool ok = false;
            try {
                ok = work();
            } catch (...) {
            }
            // Ends the child without destructors or exit handlers, so it neither continues as a
            // second test run nor flushes output buffers copied from the parent.
            _exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        // With the parent's copy of the write end closed, a read sees the end of the pipe once the
        // child is gone, so Hear need not sit out its time limit.
        fromChild = fds[0];
    }
    // The newline is what Hear stops at, so `line` must not contain one.
    void Tell(const std::string& line) {
        auto text = line + "\n";
        (void)::write(toParent, text.data(), text.size());
    }
    // The child's next line (empty after 10 s of silence).
    std::string Hear() {
        std::string line;
        char c = 0;
        // The limit applies to each byte, since every read is preceded by its own poll. If the
        // child ends in mid-line, the part read so far is returned.
        pollfd waiting{fromChild, POLLIN, 0};
        while (::poll(&waiting, 1, 10'000) == 1 && ::read(fromChild, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }
    int ChildExit() {
        int status = 0;
        ::waitpid(childPid, &status, 0);
        childPid = -1;
        ::close(fromChild);
        // -1 stands for a child ended by a signal, which has no exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // In the child: the answer of `call`, waiting on real time.
    template <class Call>
    bool Answered(Call call) {
        // Success sets both flags, failure only `done`. Without an answer the loop gives up after
        // 1000 rounds of 1 ms, and that counts as failure too.
        bool ok = false;
        bool done = false;
        call([&] { ok = done = true; }, [&](const std::string&) { done = true; });
        for (int i = 0; i < 1000 && !done; ++i) {
            engine::Dispatcher::Drain();
            if (!done) std::this_thread::sleep_for(1ms);
        }
        return ok;
    }

    pid_t childPid = -1;
    int toParent = -1;
    int fromChild = -1;
};

TEST_F(TwoProcessesTest, APostAndAFriendOfOneProcessAreSeenByTheOther) {
    // Taken before the fork, so that ann exists in the database and the child has her id in its
    // copy of the memory.
    auto annId = Id("ann");
    RunChild([&] {
        // Ready is avoided because a failed EXPECT in the child would not be seen by the parent.
        // Returning false gives exit code 1, which is.
        auto& bob = Device("bob");
        if (!Answered([&](auto ok, auto fail) { bob.Init(ok, fail); })) return false;
        UserUpdate name;
        name.displayName = "Bob from the other process";
        if (!Answered([&](auto ok, auto fail) { bob.UpdateUser(name, ok, fail); })) return false;
        if (!Answered([&](auto ok, auto fail) {
                bob.AddFriends(
                    {annId}, [ok](int) { ok(); }, fail);
            })) {
            return false;
        }
        if (!Answered([&](auto ok, auto fail) {
                bob.PostActivity(
                    {"posted elsewhere"}, PostTarget::ToTimeline(), [ok](const Activity&) { ok(); }, fail);
            })) {
            return false;
        }
        Tell(bob.CurrentUser().id);
        return true;
    });
    auto bobId = Hear();
    ASSERT_EQ(ChildExit(), 0);
    ASSERT_FALSE(bobId.empty());

    auto friends = Await<Page<SocialUser>>([&](auto ok, auto fail) { Ready("ann").GetFriends({}, ok, fail); });
    ASSERT_EQ(friends.value->entries.size(), 1u);
    EXPECT_EQ(friends.value->entries[0].id, bobId);
    EXPECT_EQ(friends.value->entries[0].displayName, "Bob from the other process");
    auto timeline = Await<Page<Activity>>(
        [&](auto ok, auto fail) { Ready("ann").GetActivities(ActivitiesQuery::Timeline(), {}, ok, fail); });
    ASSERT_EQ(timeline.value->entries.size(), 1u);
    EXPECT_EQ(timeline.value->entries[0].text, "posted elsewhere");
    EXPECT_EQ(timeline.value->entries[0].author.id, bobId);
    EXPECT_EQ(Inbox("ann").entries.at(0).text, "Bob from the other process added you as a friend");
}

TEST_F(TwoProcessesTest, AWriteWhileAnotherProcessHoldsTheLockIsDelayedNotFailed) {
    // Sets ann up before the lock is taken, so that the post is the only thing that has to wait.
    Ready("ann");
    auto file = dir / "services.db";
    RunChild([&] {
        ServicesDatabase db(file);
        db.Write([&] {
            // Changes no data but makes the transaction a writing one. "locked" is sent only
            // afterwards, so the parent starts while the lock is held.
            db.Execute("UPDATE social_users SET display_name = display_name");
            Tell("locked");
            std::this_thread::sleep_for(1500ms);
        });
        return true;
    });
    ASSERT_EQ(Hear(), "locked");
    auto started = std::chrono::steady_clock::now();
    auto posted = Await<Activity>(
        [&](auto ok, auto fail) { Ready("ann").PostActivity({"patient"}, PostTarget::ToTimeline(), ok, fail); });
    // The lock lasts 1500 ms from the message on; asking for 1000 ms leaves room for a parent that
    // wakes late. The steady clock is real time, unlike the fixture's clock.
    EXPECT_GT(std::chrono::steady_clock::now() - started, 1000ms);
    ASSERT_TRUE(posted.value) << posted.error.value_or("no answer");
    EXPECT_EQ(posted.value->text, "patient");
    EXPECT_EQ(ChildExit(), 0);
}

}  // namespace
}  // namespace platform
