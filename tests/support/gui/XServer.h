#pragma once

#include <sys/types.h>

#include <string>

namespace veyra::test {

/// A virtual X server of this process's own, with one screen of the given size ("1366x768"), so that
/// windows open as they would on a user's screen of that size. Failures throw.
class XServer {
public:
    explicit XServer(const std::string& size);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// For `DISPLAY`.
    [[nodiscard]] const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

} // namespace veyra::test
