#include "support/gui/XServer.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace veyra::test {

namespace {

/// What the server writes to `fd` once it accepts connections: its display number and a newline.
std::string readDisplayNumber(int fd)
{
    std::string number;
    char c = 0;
    while (true) {
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            break;
        number += c;
    }
    return number;
}

} // namespace

XServer::XServer(const std::string& size)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe for the X server");
    _pid = fork();
    if (_pid < 0)
        throw std::runtime_error("cannot start the X server");
    if (_pid == 0) {
        // Also when the test ends without its destructors, as on a failed leak check.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        const std::string screen = size + "x24";
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        // 100 dots per inch, what the server takes when it is given none, as a user's bare server would.
        // Its fonts come out larger than at the 96 that desktops set.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", "100",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    const std::string number = readDisplayNumber(pipeEnds[0]);
    close(pipeEnds[0]);
    if (number.empty()) {
        waitpid(_pid, nullptr, 0);
        throw std::runtime_error("the X server Xvfb did not start (is it installed?)");
    }
    _display = ':' + number;
}

XServer::~XServer()
{
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

} // namespace veyra::test
