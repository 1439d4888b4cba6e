#include "support/Process.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace veyra::test {

ProcessResult runProcess(std::vector<std::string> command, std::string_view input)
{
    const TempDir streams;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.write("in", input).c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.write("out", "").c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.write("err", "").c_str(), O_WRONLY, 0);

    std::vector<char*> arguments(command.size() + 1);
    for (std::size_t i = 0; i < command.size(); ++i)
        arguments[i] = command[i].data();

    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), command[0]);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), command[0]);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), streams.read("out"),
            streams.read("err"), usage.ru_maxrss};
}

SharedPipeResult runSideBySide(const std::vector<std::vector<std::string>>& commands)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);

    std::vector<pid_t> children;
    int error = 0;
    for (std::vector<std::string> command : commands) {
        std::vector<char*> arguments(command.size() + 1);
        for (std::size_t i = 0; i < command.size(); ++i)
            arguments[i] = command[i].data();
        pid_t child = 0;
        if ((error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ)) != 0)
            break;
        children.push_back(child);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);

    SharedPipeResult result;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            result.text.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    close(ends[0]);
    for (const pid_t child : children) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        result.statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    if (error != 0)
        throw std::system_error(error, std::generic_category(), commands[children.size()][0]);
    return result;
}

std::string programPath(std::string_view name)
{
    return std::string(PROGRAM_DIR "/").append(name);
}

std::string sourcePath(std::string_view name)
{
    return std::string(SOURCE_DIR "/").append(name);
}

std::vector<std::string> withAddressSpace(std::size_t mebibytes, std::vector<std::string> command)
{
    command.insert(command.begin(), {"prlimit", "--as=" + std::to_string(mebibytes << 20)});
    return command;
}

} // namespace veyra::test
