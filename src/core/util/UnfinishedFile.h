#pragma once

#include <string>

namespace veyra {

/// A new file that this process writes and has yet to rename or remove. A program that has called
/// `removeOnStopSignals` removes every such file when SIGINT, SIGTERM or SIGHUP stops it, and then ends by
/// that signal as it would have. Only a program killed outright leaves one behind.
class UnfinishedFile {
public:
    UnfinishedFile() = default;
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;
    ~UnfinishedFile() { forget(); }

    /// Names the file, before it is created, so that no moment is left in which it exists unknown. A name
    /// that is too long for an absolute path, or one more than the few files that a process writes at a
    /// time, stays unknown.
    void name(const std::string& path);
    /// Once the file has been renamed or removed.
    void forget();

    /// Installs the handlers of the signals; a program calls it once at its start.
    static void removeOnStopSignals();
    /// Removes every file named and not yet forgotten. It allocates nothing, as a signal handler may not.
    static void removeAll();

private:
    int _slot = -1;
};

} // namespace veyra
