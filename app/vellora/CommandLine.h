#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace vellora {

// What the command line asked for, with the data folders resolved.
struct Options {
    bool help = false;
    bool headless = false;
    bool window = false;  // a script runs in the window (with sound) instead of headless
    std::filesystem::path dataDir;
    std::filesystem::path deviceDir;
    std::filesystem::path servicesDb;
    std::filesystem::path configFile;
    std::string scene;  // empty: the first scene
    std::optional<std::string> script;  // a file, or "-" for standard input
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // Throws CommandLineError with a message fit for the user on an unknown option, a missing value or an
    // unknown data folder.
    static Options Parse(int argc, const char* const argv[]);
    static std::string Usage();
    // $XDG_DATA_HOME/vellora when that is an absolute path, else ~/.local/share/vellora; empty when neither
    // can be found.
    static std::filesystem::path DefaultDataDir();
};

}  // namespace vellora
