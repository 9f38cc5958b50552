// A feed page and a profile grid page read from a social history of 1,000 activities and of 1,000,000, and the
// first page of the player's notifications out of 1,000 and out of 100,000: each page from the long history must
// take at most twice as long as the same page from the short one, since a page reads only the posts of the
// player and of the player's friends, or the player's own notifications. The histories are written by
// vellora-socialdb on the first run (a few minutes for the long one) and kept beside this program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/socialservice/SocialStore.h"

namespace {

constexpr int FeedPageSize = 10;
constexpr int GridPageSize = 15;
constexpr int NotificationsPageSize = 20;
constexpr double MostSlowdown = 2.0;

struct History {
    std::unique_ptr<platform::ServicesDatabase> db;
    std::unique_ptr<platform::SocialStore> store;
    std::string playerId;
    std::int64_t player = 0;
};

std::string ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Runs vellora-socialdb into a scratch file and moves it into place once whole, with the player's id beside it.
void Generate(std::int64_t activities, std::int64_t notifications, const std::filesystem::path& file,
              const std::filesystem::path& idFile) {
    const std::filesystem::path part = file.string() + ".part";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(part.string() + suffix);
    std::cerr << "writing a history of " << activities << " activities to " << file << " (once)" << std::endl;
    const std::string command = std::string("'") + VELLORA_SOCIALDB + "' --activities " + std::to_string(activities) +
                                " --notifications " + std::to_string(notifications) + " --out '" + part.string() + "'";
    FILE* tool = popen(command.c_str(), "r");
    if (!tool) throw std::runtime_error("cannot run " + command);
    std::string id;
    for (int c = std::fgetc(tool); c != EOF && c != '\n'; c = std::fgetc(tool)) id += static_cast<char>(c);
    if (pclose(tool) != 0 || id.empty()) throw std::runtime_error(command + " failed");
    std::filesystem::rename(part, file);
    std::ofstream(idFile) << id << "\n";
}

History& HistoryOf(std::int64_t activities, std::int64_t notifications = 0) {
    static std::map<std::pair<std::int64_t, std::int64_t>, History> histories;
    History& history = histories[{activities, notifications}];
    if (history.store) return history;
    const std::filesystem::path folder = VELLORA_BENCH_DATA;
    const std::string name = "social-" + std::to_string(activities) +
                             (notifications > 0 ? "-notifications-" + std::to_string(notifications) : std::string());
    const std::filesystem::path file = folder / (name + ".db");
    const std::filesystem::path idFile = folder / (name + ".player");
    if (!std::filesystem::exists(file) || ReadLine(idFile).empty()) Generate(activities, notifications, file, idFile);
    history.db = std::make_unique<platform::ServicesDatabase>(file);
    history.store = std::make_unique<platform::SocialStore>(*history.db, std::vector<std::string>{});
    history.playerId = ReadLine(idFile);
    history.player = history.store->NumOf(history.playerId);
    return history;
}

// The cursor of page `page` (0: the first) of `query`.
std::string CursorOf(History& history, const platform::ActivitiesQuery& query, int size, std::int64_t page) {
    std::string cursor;
    for (std::int64_t i = 0; i < page; ++i) {
        auto read = history.store->Activities(query, history.player, size, cursor);
        if (read.lastPage) throw std::runtime_error("the history has no page " + std::to_string(page));
        cursor = read.nextCursor;
    }
    return cursor;
}

// The timeline of the player's and friends' posts, ten with their reaction counts; args: activities, page.
void FeedPage(benchmark::State& state) {
    History& history = HistoryOf(state.range(0));
    const auto query = platform::ActivitiesQuery::Timeline();
    const std::string cursor = CursorOf(history, query, FeedPageSize, state.range(1));
    for (auto _ : state) {
        auto page = history.store->Activities(query, history.player, FeedPageSize, cursor);
        int likes = 0;
        for (const auto& activity : page.entries) likes += history.store->ReactionsCount(activity.id);
        benchmark::DoNotOptimize(likes);
        if (page.entries.size() != FeedPageSize) state.SkipWithError("a short feed page");
    }
}

// The player's own posts, fifteen, as the profile grid reads them; args: activities, page.
void ProfileGridPage(benchmark::State& state) {
    History& history = HistoryOf(state.range(0));
    const auto query = platform::ActivitiesQuery::UserFeed(history.playerId);
    const std::string cursor = CursorOf(history, query, GridPageSize, state.range(1));
    for (auto _ : state) {
        auto page = history.store->Activities(query, history.player, GridPageSize, cursor);
        benchmark::DoNotOptimize(page);
        if (page.entries.empty()) state.SkipWithError("an empty grid page");
    }
}

// The first page of the player's "unread" and "read" notifications, of the service's default size, as the
// notifications list asks for it; arg: the player's notifications (one in five consumed).
void NotificationsPage(benchmark::State& state) {
    History& history = HistoryOf(200, state.range(0));
    for (auto _ : state) {
        auto page = history.store->Notifications(history.player, {"unread", "read"}, NotificationsPageSize, "");
        benchmark::DoNotOptimize(page);
        if (page.entries.size() != NotificationsPageSize) state.SkipWithError("a short notifications page");
    }
}

// The first page and a deep one (of the 200 feed posts and the player's 40).
BENCHMARK(FeedPage)->Args({1000, 0})->Args({1000, 15})->Args({1000000, 0})->Args({1000000, 15});
BENCHMARK(ProfileGridPage)->Args({1000, 0})->Args({1000, 2})->Args({1000000, 0})->Args({1000000, 2});
BENCHMARK(NotificationsPage)->Arg(1000)->Arg(100000);

// Shows the runs and keeps their times, to hold each long history's page against the short one's.
class SlowdownReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // False when a page from 1,000,000 activities (or 100,000 notifications) takes more than twice as long as
    // from 1,000.
    bool Check() const {
        bool within = true;
        for (const auto& [name, time] : times) {
            std::string shortName;
            if (const auto at = name.find("/1000000/"); at != std::string::npos) {
                shortName = name.substr(0, at) + "/1000/" + name.substr(at + 9);
            } else if (name.ends_with("/100000")) {
                shortName = name.substr(0, name.size() - 7) + "/1000";
            } else {
                continue;
            }
            const auto found = times.find(shortName);
            if (found == times.end() || !(found->second > 0)) continue;
            const double slowdown = time / found->second;
            std::cout << name << " takes " << slowdown << " times " << shortName
                      << (slowdown <= MostSlowdown ? "" : "  (more than twice: too slow)") << "\n";
            within = within && slowdown <= MostSlowdown;
        }
        return within;
    }

    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    SlowdownReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& failure) {
        std::cerr << "bench_social: " << failure.what() << "\n";
        return 1;
    }
    benchmark::Shutdown();
    return reporter.Check() ? 0 : 1;
}
