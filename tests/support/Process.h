#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veyra::test {

struct ProcessResult {
    int status = 0; ///< the exit status, or 128 plus the signal that ended it
    std::string out;
    std::string err;
    long peakKilobytes = 0;
};

/// Runs a command (no shell) to its end, in this process's environment and working directory.
ProcessResult runProcess(std::vector<std::string> command, std::string_view input = {});

struct SharedPipeResult {
    std::vector<int> statuses; ///< of the commands in turn, as in ProcessResult
    std::string text;          ///< what all of them wrote to standard output and standard error
};

/// Starts the commands (no shell) at once, with the standard output and standard error of every one of
/// them on one pipe, and reads that pipe until all have ended. Standard input is empty.
SharedPipeResult runSideBySide(const std::vector<std::vector<std::string>>& commands);

/// Where the build put one of the four programs.
[[nodiscard]] std::string programPath(std::string_view name);

/// A file of the source tree, given from the project's root.
[[nodiscard]] std::string sourcePath(std::string_view name);

} // namespace veyra::test
