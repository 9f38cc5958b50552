#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Process.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/socialservice/LocalSocialService.h"

namespace e2e {

// Two players, A and B, each on a device of their own, sharing one services database, each running a headless
// game of its own; past the guided tutorials, so that what a run shows follows from its script alone.
class TwoPlayers : public testsupport::EngineTest {
public:
    // The visible nodes of each `tree` of a run, by path, with their texts (empty for a node without one).
    using Tree = std::map<std::string, std::string>;
    static std::vector<Tree> Trees(const std::string& out);

protected:
    TwoPlayers();

    std::filesystem::path Data(const std::string& player) const { return dir.Path() / player; }
    std::filesystem::path Device(const std::string& player) const { return Data(player) / "device"; }
    std::filesystem::path ServicesFile() const { return dir.Path() / "S" / "services.db"; }

    // The game of `player` run headless on `script` to its end.
    Process::Result Play(const std::string& player, const std::string& script);
    // The game of `player` started headless on its standard input, which stays open for the test to write to.
    std::unique_ptr<Process> Start(const std::string& player, const std::string& script = {});

    // A new player's first run: the gender and the introduction, a dress-up picture in three bought clothes,
    // captioned and queued, the two-hour wait passed with the clock, and the post collected.
    static std::string FirstRun();
    // Each player's first run, then the name and bio: A is "Al Tester" ("Likes trains"), B "Bea Tester"
    // ("Loves tacos").
    void FirstRuns();
    // A returning guest's start, past the reminder to sign in.
    static std::string Resume();
    // The name and bio set on the profile.
    static std::string NameAndBio(const std::string& name, const std::string& bio);

    // The social service as the device of `player` runs it: it resumes the player's user.
    platform::LocalSocialService& DeviceService(const std::string& player);

    testsupport::TempDir dir;
    std::vector<std::unique_ptr<platform::LocalSocialService>> services;
};

}  // namespace e2e
