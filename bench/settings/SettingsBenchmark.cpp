// Writes and reads on the device's settings store, as the game makes them: each write stored by itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/settings/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// Also the number of entries stored for the opening benchmark, so raising it lengthens that
// untimed fill too.
constexpr int Operations = 100'000;
// With 100,000 operations over 1,000 keys, each key is written or read 100 times, so most writes
// replace an existing entry.
constexpr int DistinctKeys = 1'000;

// A fresh device folder, removed afterwards.
class DeviceFolder {
public:
    DeviceFolder() {
        // mkdtemp overwrites the six X's in place, so pattern holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "vellora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
        path_ = pattern;
    }
    // Each benchmark declares its device before its store, so the store is destroyed first and the
    // folder goes after it. The error_code overload reports a failed removal without throwing from
    // the destructor.
    ~DeviceFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Built before the timed loops, so that joining the strings is not counted as store time.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("queuedPost" + std::to_string(i) + "Status");
    return keys;
}

void SetInt(benchmark::State& state) {
    DeviceFolder device;
    auto store = platform::SqliteSettingsStore::Open(device.Path());
    auto keys = Keys(DistinctKeys);
    int i = 0;
    for (auto _ : state) {
        // The value is the running count, so a key never gets the same number twice: key 0 gets 0,
        // then 1000, then 2000.
        if (!store->SetInt(keys[i % DistinctKeys], i)) state.SkipWithError("a write failed");
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void SetString(benchmark::State& state) {
    DeviceFolder device;
    auto store = platform::SqliteSettingsStore::Open(device.Path());
    auto keys = Keys(DistinctKeys);
    // Every write changes the stored text: the database skips rewriting a value that stays the same.
    std::string value = "AwIAAQ==|a caption of some forty characters 000000";
    int i = 0;
    for (auto _ : state) {
        // Overwrites the six trailing digits, keeping the length constant: i = 0 gives 100000 and
        // i = 99,999 gives 199999. From i = 900,000 the number would have seven digits and substr
        // would cut the last.
        value.replace(value.size() - 6, 6, std::to_string(100'000 + i).substr(0, 6));
        if (!store->SetString(keys[i % DistinctKeys], value)) state.SkipWithError("a write failed");
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void GetInt(benchmark::State& state) {
    DeviceFolder device;
    auto store = platform::SqliteSettingsStore::Open(device.Path());
    auto keys = Keys(DistinctKeys);
    // Filled outside the timed loop, so that the reads ask for keys already written.
    for (int i = 0; i < DistinctKeys; ++i) store->SetInt(keys[i], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % DistinctKeys]));
    state.SetItemsProcessed(state.iterations());
}

void GetString(benchmark::State& state) {
    DeviceFolder device;
    auto store = platform::SqliteSettingsStore::Open(device.Path());
    auto keys = Keys(DistinctKeys);
    for (int i = 0; i < DistinctKeys; ++i) store->SetString(keys[i], "AwIAAQ==|a caption of some forty characters");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString(keys[i++ % DistinctKeys]));
    state.SetItemsProcessed(state.iterations());
}

// Opening reads every entry into memory; this is its cost for a store far larger than the game's.
void OpenWith100kEntries(benchmark::State& state) {
    DeviceFolder device;
    {
        // The inner block destroys this store before the timing starts.
        auto store = platform::SqliteSettingsStore::Open(device.Path());
        auto keys = Keys(Operations);
        for (int i = 0; i < Operations; ++i) store->SetInt(keys[i], i);
    }
    // The opened store is a temporary destroyed within the same statement, so each iteration's
    // time includes closing it.
    for (auto _ : state) benchmark::DoNotOptimize(platform::SqliteSettingsStore::Open(device.Path()));
}

}  // namespace

// The fixed count bounds i, which the digits in SetString rely on.
BENCHMARK(SetInt)->Iterations(Operations)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetString)->Iterations(Operations)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetInt)->Iterations(Operations)->Unit(benchmark::kNanosecond);
BENCHMARK(GetString)->Iterations(Operations)->Unit(benchmark::kNanosecond);
BENCHMARK(OpenWith100kEntries)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
