/*
 * Runs a command through popen, reads its output to the end, then turns the wait status into an
 * exit code.
 */
#include "ShellCommand.h"

#include <cstdio>

#include <sys/wait.h>

namespace testsupport {

ShellCommand::Result ShellCommand::Run(const std::string& command) {
    Result run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    // A command ended by a signal gives -1; one the shell cannot find gives 127.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ShellCommand::Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace testsupport
