#include "core/util/UnfinishedFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace veyra {

namespace {

/// A signal handler may do little: it reads a fixed table, whose slots are taken and given back
/// atomically, and calls unlink, which is safe there.
struct Slot {
    enum State : int { empty, filling, named };
    std::atomic<int> state = empty;
    char path[PATH_MAX] = {};
};

constexpr int slots = 32;
Slot table[slots];
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeUnfinishedAndStop(int signal)
{
    const int reason = errno;
    UnfinishedFile::removeAll();
    errno = reason;
    // The handler is reset to the default already: the signal ends the process once this returns.
    ::raise(signal);
}

} // namespace

void UnfinishedFile::name(const std::string& path)
{
    forget();
    if (path.size() >= PATH_MAX)
        return;
    for (int index = 0; index < slots; ++index) {
        int expected = Slot::empty;
        if (table[index].state.compare_exchange_strong(expected, Slot::filling)) {
            std::memcpy(table[index].path, path.c_str(), path.size() + 1);
            table[index].state.store(Slot::named);
            _slot = index;
            return;
        }
    }
}

void UnfinishedFile::forget()
{
    if (_slot >= 0)
        table[_slot].state.store(Slot::empty);
    _slot = -1;
}

void UnfinishedFile::removeAll()
{
    for (Slot& slot : table)
        if (slot.state.load() == Slot::named)
            ::unlink(slot.path);
}

void UnfinishedFile::removeOnStopSignals()
{
    struct sigaction action {};
    action.sa_handler = removeUnfinishedAndStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : stopSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : stopSignals) {
        struct sigaction previous {};
        // A signal that the program was started to ignore, as under nohup, stays ignored.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

} // namespace veyra
