#include "core/util/Files.h"

#include "core/util/UnfinishedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <utility>

namespace veyra {

namespace fs = std::filesystem;

namespace {

/// Keeps the reason of a failure through the clean-up after it.
class KeptErrno {
public:
    ~KeptErrno() { errno = _saved; }

private:
    int _saved = errno;
};

bool writeAll(int descriptor, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Waits until the bytes of the file are on the disk.
bool synced(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool done = fsync(descriptor) == 0;
    KeptErrno reason;
    return ::close(descriptor) == 0 && done;
}

/// Hands what is written to the descriptor in blocks of 64 KiB, and keeps the reason of a write that failed.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : _descriptor(descriptor)
    {
        setp(_block.get(), _block.get() + size);
    }

    [[nodiscard]] int error() const { return _error; }

protected:
    int_type overflow(int_type character) override
    {
        if (!empty())
            return traits_type::eof();
        if (!traits_type::eq_int_type(character, traits_type::eof()))
            sputc(traits_type::to_char_type(character));
        return traits_type::not_eof(character);
    }

    int sync() override { return empty() ? 0 : -1; }

private:
    static constexpr std::size_t size = 65536;

    /// Writes out the block; false, with the reason kept, when that failed.
    bool empty()
    {
        if (_error == 0 && !writeAll(_descriptor, {pbase(), static_cast<std::size_t>(pptr() - pbase())}))
            _error = errno ? errno : EIO;
        setp(_block.get(), _block.get() + size);
        return _error == 0;
    }

    int _descriptor;
    int _error = 0;
    std::unique_ptr<char[]> _block = std::make_unique<char[]>(size);
};

/// Closes the descriptor however the writing ends.
class OpenDescriptor {
public:
    explicit OpenDescriptor(const std::string& path)
        : _descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
    {
    }
    ~OpenDescriptor()
    {
        if (_descriptor >= 0)
            ::close(_descriptor);
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;

    [[nodiscard]] int get() const { return _descriptor; }
    /// True when it closed without an error.
    bool close()
    {
        const int descriptor = std::exchange(_descriptor, -1);
        return ::close(descriptor) == 0;
    }

private:
    int _descriptor;
};

using StreamWriter = std::function<bool(std::ostream&)>;

/// A write that fails ends the writer at once: the stream throws, and the reason of the failure is kept.
/// Anything else that the writer throws, such as std::bad_alloc, goes on to the caller.
bool writeStreamDirectly(const std::string& path, const StreamWriter& write)
{
    OpenDescriptor descriptor(path);
    if (descriptor.get() < 0)
        return false;
    DescriptorBuffer buffer(descriptor.get());
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit | std::ios::failbit);
    bool written = false;
    try {
        written = write(out) && out.flush();
    } catch (const std::ios_base::failure&) {
        errno = buffer.error() ? buffer.error() : EIO;
    }
    KeptErrno reason;
    return descriptor.close() && written;
}

bool writeDirectly(const std::string& path, std::string_view contents)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    const bool written = writeAll(descriptor, contents);
    KeptErrno reason;
    return ::close(descriptor) == 0 && written;
}

/// Where a file of that name is, or would be created; empty for an open file named through /proc,
/// as /dev/stdout is, which has no place of its own.
fs::path destination(fs::path path)
{
    constexpr int longestChain = 40;
    std::error_code error;
    for (int link = 0; link < longestChain && fs::is_symlink(path, error); ++link) {
        if (fs::absolute(path, error).string().starts_with("/proc/"))
            return {};
        path = path.parent_path() / fs::read_symlink(path, error);
    }
    return fs::weakly_canonical(fs::absolute(path, error), error);
}

/// A new file beside `target` that no other writer uses, hidden from a listing of its folder.
std::string createBeside(const fs::path& target, UnfinishedFile& unfinished)
{
    constexpr std::size_t longestStem = 200;
    constexpr int attempts = 100;
    static std::atomic<unsigned> counter = 0;
    const std::string stem =
        "." + target.filename().string().substr(0, longestStem) + "." + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string path = target.parent_path() / (stem + std::to_string(counter++) + ".tmp");
        unfinished.name(path);
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor >= 0 && ::close(descriptor) == 0)
            return path;
        if (descriptor >= 0) {
            KeptErrno reason;
            ::unlink(path.c_str());
        }
        return {};
    }
    return {};
}

using Maker = std::function<bool(const std::string&)>;

/// Removes the new file unless it was renamed, also when the maker throws.
class Temporary {
public:
    explicit Temporary(std::string path) : _path(std::move(path)) {}
    ~Temporary()
    {
        if (_path.empty())
            return;
        KeptErrno reason;
        ::unlink(_path.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    [[nodiscard]] const std::string& path() const { return _path; }
    void kept() { _path.clear(); }

private:
    std::string _path;
};

/// Makes the file under a new name beside `target`, and renames it over `target` once it is complete.
bool replaceThrough(const fs::path& target, const Maker& make)
{
    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    // Renaming would get round the write protection of the file itself.
    if (fs::exists(old) && access(target.c_str(), W_OK) != 0)
        return false;

    UnfinishedFile unfinished;
    Temporary temporary(createBeside(target, unfinished));
    if (temporary.path().empty())
        return false;
    const char* path = temporary.path().c_str();
    if (!make(temporary.path()) || !synced(temporary.path()) ||
        (fs::exists(old) && chmod(path, static_cast<mode_t>(old.permissions())) != 0) ||
        std::rename(path, target.c_str()) != 0)
        return false;
    temporary.kept();
    return true;
}

/// The place to replace, or empty when the path names no regular file nor a place for one.
fs::path replaceable(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return {};
    return destination(path);
}

} // namespace

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string contents;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        contents.append(block, in.gcount());
    if (in.bad() || !in.eof())
        return std::nullopt;
    return contents;
}

bool writeFile(const std::string& path, std::string_view contents)
{
    const fs::path target = replaceable(path);
    if (target.empty())
        return writeDirectly(path, contents);
    return replaceThrough(
        target, [contents](const std::string& temporary) { return writeDirectly(temporary, contents); });
}

bool writeFileFrom(const std::string& path, const std::function<bool(std::ostream&)>& write)
{
    const fs::path target = replaceable(path);
    if (target.empty())
        return writeStreamDirectly(path, write);
    return replaceThrough(
        target, [&write](const std::string& temporary) { return writeStreamDirectly(temporary, write); });
}

bool replaceFile(const std::string& path, std::string_view contents)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return writeFile(path, contents);
}

bool sameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    if (fs::exists(first, error))
        return fs::is_regular_file(first, error) && fs::equivalent(first, second, error);
    const fs::path place = destination(first);
    return !place.empty() && place == destination(second);
}

std::string specialFileKind(const std::string& path)
{
    std::error_code error;
    switch (fs::status(path, error).type()) {
    case fs::file_type::directory:
        return "a directory";
    case fs::file_type::fifo:
        return "a named pipe";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    case fs::file_type::unknown:
        return "a special file";
    default:
        return {};
    }
}

std::string parentPath(std::string_view path)
{
    constexpr std::string_view separators = "/\\";
    return std::string(path.substr(0, path.find_last_of(separators, path.find_last_not_of(separators)) + 1));
}

bool checkVeyraFile(std::string& path, const std::string& fileName, const std::string& variable)
{
    const auto isIn = [&](const std::string& directory) {
        path = directory + "/" + fileName;
        std::error_code error;
        return fs::exists(fs::symlink_status(path, error));
    };
    const char* directory = std::getenv(variable.empty() ? "VEYRACONFIG" : variable.c_str());
    return (directory && isIn(directory)) || isIn(".");
}

} // namespace veyra
