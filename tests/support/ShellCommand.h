#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Runs a command line through the shell and collects what it printed (standard output and error).
class ShellCommand {
public:
    struct Result {
        int status = -1;  // the exit status; -1 when it could not run or did not exit normally
        std::string output;
    };

    static Result Run(const std::string& command);
    // A path as one shell word (the test's own temporary paths, which hold no quote).
    static std::string Quoted(const std::filesystem::path& path);
};

}  // namespace testsupport
