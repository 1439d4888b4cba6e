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

/// Where the build put one of the four programs.
[[nodiscard]] std::string programPath(std::string_view name);

/// A file of the source tree, given from the project's root.
[[nodiscard]] std::string sourcePath(std::string_view name);

} // namespace veyra::test
