#pragma once

#include <cstddef>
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

/// The address sanitizer reserves more address space than a limit on it leaves a program.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSpaceLimitsWork = false;
#else
inline constexpr bool addressSpaceLimitsWork = true;
#endif

/// The command, run with at most so many MiB of address space, so that its allocations fail beyond them.
[[nodiscard]] std::vector<std::string> withAddressSpace(std::size_t mebibytes,
                                                        std::vector<std::string> command);

/// Where the build put one of the four programs.
[[nodiscard]] std::string programPath(std::string_view name);

/// A file of the source tree, given from the project's root.
[[nodiscard]] std::string sourcePath(std::string_view name);

} // namespace veyra::test
