// Encoding and decoding of a full save record (three best shots, twenty pending achievements) by the game's
// own codec, timed side by side in one run with mono's standard serialiser of the same format on the same
// record, and reported as a ratio. Run it with
//
//   tools/build.sh release && build/release/bench/savefile/bench_savefile
//
// The mono side is tests/interop/nrbf/NrbfPeer.cs, compiled with mcs at start (Debian packages mono-mcs and
// mono-runtime, which tools/setup.sh installs); it times its own writes and reads and prints the times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "ShellCommand.h"
#include "core/save/PlayerCloudData.h"
#include "core/save/PlayerCloudDataFormat.h"

namespace {

namespace fs = std::filesystem;
using vellora::PlayerCloudData;
using vellora::PlayerCloudDataFormat;

// Writes and reads the mono side times, after its warm-up.
constexpr int MonoRounds = 5000;

PlayerCloudData FullRecord() {
    PlayerCloudData record;
    record.playerName = "Mia Sommer";
    record.bio = "Coffee, thrift shops and sunsets. Posting every day!";
    record.username = "mia.sommer";
    record.playerLastLevel = 7;
    record.avatarNumber = 4;
    record.gender = 1;
    record.isVerified = true;
    record.lastLogin = "1767225600";
    record.firstLoginDate = "1764547200";
    record.totalDaysPlayed = 31;
    record.totalDailySessions = 2;
    record.followers = 48'250;
    record.totalLikes = 1'204'311;
    record.credit = 15'420;
    record.premiumCredit = 85;
    record.post = 214;
    record.bestShots = std::vector<vellora::BestShotPost>{
        {"act-7f3a9c21e4b0", 98'412}, {"act-1b77d0e9a2c4", 61'077}, {"act-c09e5f13b8d6", 40'933}};
    record.pendingAchievements.emplace();
    for (int i = 0; i < 20; ++i) record.pendingAchievements->push_back({100 + i, std::to_string(1767225600 + 60 * i)});
    return record;
}

void Encode(benchmark::State& state) {
    const PlayerCloudData record = FullRecord();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = PlayerCloudDataFormat::Encode(record);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Encode);

void Decode(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = PlayerCloudDataFormat::Encode(FullRecord());
    for (auto _ : state) {
        PlayerCloudDataFormat::Decoded decoded = PlayerCloudDataFormat::Decode(bytes);
        if (decoded.outcome != PlayerCloudDataFormat::Outcome::Loaded) {
            state.SkipWithError("the record does not read back");
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(Decode);

// The console report, keeping each benchmark's time per operation in nanoseconds.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                nanoseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

using ShellRun = testsupport::ShellCommand::Result;

ShellRun Shell(const std::string& command) { return testsupport::ShellCommand::Run(command); }
std::string Quoted(const fs::path& path) { return testsupport::ShellCommand::Quoted(path); }

// A folder of its own, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "vellora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

struct MonoTimes {
    double encode = 0;
    double decode = 0;
};

// Mono's times for the same record, or why there are none.
std::optional<MonoTimes> TimeMono(std::string& why) {
    Scratch scratch;
    if (scratch.Path().empty()) {
        why = "cannot create a temporary folder";
        return std::nullopt;
    }
    // The assembly's name is the library name the save file binds, so mono reads our file as its own.
    const fs::path peer = scratch.Path() / "Lumenta.Core.exe";
    const fs::path source = fs::path(VELLORA_SOURCE_DIR) / "tests/interop/nrbf/NrbfPeer.cs";
    ShellRun compiled = Shell("timeout 120 mcs -nologo -out:" + Quoted(peer) + " " + Quoted(source));
    if (compiled.status != 0) {
        why = "mcs could not compile the mono peer (Debian packages mono-mcs and mono-runtime):\n" + compiled.output;
        return std::nullopt;
    }
    const fs::path file = scratch.Path() / "full.vlr";
    {
        const std::vector<std::uint8_t> bytes = PlayerCloudDataFormat::Encode(FullRecord());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ShellRun timed = Shell("timeout 300 mono " + Quoted(peer) + " time " + Quoted(file) + " " +
                           std::to_string(MonoRounds));
    MonoTimes times;
    bool encode = false, decode = false;
    std::istringstream lines(timed.output);
    std::string key;
    double value = 0;
    while (lines >> key >> value) {
        if (key == "encode_ns") times.encode = value, encode = true;
        if (key == "decode_ns") times.decode = value, decode = true;
    }
    if (timed.status != 0 || !encode || !decode) {
        why = "the mono peer did not report its times:\n" + timed.output;
        return std::nullopt;
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::string why;
    std::optional<MonoTimes> mono = TimeMono(why);
    if (!mono) {
        std::fprintf(stderr, "No comparison with mono: %s\n", why.c_str());
        return 1;
    }
    const std::size_t size = PlayerCloudDataFormat::Encode(FullRecord()).size();
    std::printf("\nSave file of a full record (%zu bytes), mean time per operation:\n", size);
    std::printf("%-8s %14s %14s %12s\n", "", "ours (ns)", "mono (ns)", "mono / ours");
    const std::pair<const char*, double> sides[] = {{"Encode", mono->encode}, {"Decode", mono->decode}};
    for (const auto& [name, monoNs] : sides) {
        auto ours = collector.nanoseconds.find(name);
        if (ours == collector.nanoseconds.end() || ours->second <= 0) {
            std::printf("%-8s %14s %14.0f %12s\n", name, "(not run)", monoNs, "-");
            continue;
        }
        std::printf("%-8s %14.0f %14.0f %12.1f\n", name, ours->second, monoNs, monoNs / ours->second);
    }
    return 0;
}
