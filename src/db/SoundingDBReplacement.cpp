#include "db/SoundingDB.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace veyra {

namespace fs = std::filesystem;

namespace {

std::string notASoundingDB(const std::string& path, const std::string& why)
{
    return path + " is not a sounding database (" + why + "), and is left as it is";
}

std::string cannotCreate(const std::string& path, const std::string& why)
{
    return "cannot create the sounding database " + path + " (" + why + ")";
}

/// Keeps every other program out of the old database until it is replaced. Empty when it may be replaced,
/// otherwise why not.
std::string holdForReplacement(SoundingDB& old)
{
    const std::string& path = old.dbPath();
    if (!old.problem().empty())
        return notASoundingDB(path, old.problem());
    try {
        // No lock keeps out the readers of a database in write-ahead mode, but leaving that mode is
        // refused while another program has the file open.
        old.exec("pragma journal_mode=delete;");
        old.exec("begin exclusive;");
    } catch (const std::runtime_error&) {
        const SQLiteDB::Failure& failure = old.lastFailure();
        if (failure.busy())
            return path + " is in use by another program (SQLite: " + failure.reason +
                   "), and is left as it is";
        return notASoundingDB(path, failure.reason);
    }
    if (!old.validate())
        return notASoundingDB(path, old.problem());
    return {};
}

/// A name beside the path that no other program makes a database under.
std::string besideName(const std::string& path)
{
    const fs::path place(path);
    return (place.parent_path() / ("." + place.filename().string() + "." + std::to_string(getpid()) + ".new"))
        .string();
}

void removeWithJournal(const std::string& path)
{
    std::error_code error;
    fs::remove(path, error);
    fs::remove(path + "-journal", error);
}

/// Empty when the whole database is there, otherwise SQLite's reason.
std::string makeAt(const std::string& path)
{
    removeWithJournal(path);
    const SoundingDB db(path, SQLiteDB::readWrite | SQLiteDB::create);
    if (db.problem().empty())
        return {};
    return db.lastFailure().reason.empty() ? db.problem() : "SQLite: " + db.lastFailure().reason;
}

/// So that the new name outlasts a crash of the system.
void syncFolder(const std::string& path)
{
    const std::string folder = fs::path(path).parent_path().string();
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    ::close(descriptor);
}

} // namespace

std::string SoundingDB::makeEmpty(const std::string& path)
{
    std::optional<SoundingDB> old;
    if (std::error_code error; fs::exists(path, error)) {
        old.emplace(path, readWrite);
        if (std::string refusal = holdForReplacement(*old); !refusal.empty())
            return refusal;
    }

    const std::string fresh = besideName(path);
    if (const std::string failure = makeAt(fresh); !failure.empty()) {
        removeWithJournal(fresh);
        return cannotCreate(path, failure);
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
        const std::string failure = std::strerror(errno);
        removeWithJournal(fresh);
        return cannotCreate(path, failure);
    }
    syncFolder(path);
    return {};
}

} // namespace veyra
