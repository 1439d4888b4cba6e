#include "core/util/WholeLines.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string_view>

namespace veyra {

namespace {

/// A line longer than this is written in pieces rather than held in memory without bound.
constexpr std::size_t longestHeldLine = 1 << 16;

/// Puts the buffers in place of those of the standard streams, and the standard buffers back at its end.
class StandardLines {
public:
    StandardLines()
        : _outBuffer(std::cout.rdbuf(&_out)), _errBuffer(std::cerr.rdbuf(&_err)),
          _logBuffer(std::clog.rdbuf(&_err))
    {
    }
    StandardLines(const StandardLines&) = delete;
    StandardLines& operator=(const StandardLines&) = delete;
    ~StandardLines()
    {
        std::cout.rdbuf(_outBuffer);
        std::cerr.rdbuf(_errBuffer);
        std::clog.rdbuf(_logBuffer);
    }

private:
    WholeLines _out{STDOUT_FILENO};
    WholeLines _err{STDERR_FILENO};
    std::streambuf* _outBuffer;
    std::streambuf* _errBuffer;
    std::streambuf* _logBuffer;
};

} // namespace

WholeLines::~WholeLines()
{
    writeOut(_held.size());
}

WholeLines::int_type WholeLines::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    return xsputn(&character, 1) == 1 ? c : traits_type::eof();
}

std::streamsize WholeLines::xsputn(const char* text, std::streamsize count)
{
    if (_failed)
        return 0;
    _held.append(text, static_cast<std::size_t>(count));
    const bool ended =
        std::string_view(text, static_cast<std::size_t>(count)).find('\n') != std::string_view::npos;
    if ((ended || _held.size() > longestHeldLine) && !writeLines())
        return 0;
    return count;
}

int WholeLines::sync()
{
    return !_failed && writeLines() ? 0 : -1;
}

bool WholeLines::writeLines()
{
    const std::size_t end = _held.rfind('\n');
    if (end != std::string::npos)
        return writeOut(end + 1);
    return _held.size() <= longestHeldLine || writeOut(_held.size());
}

bool WholeLines::writeOut(std::size_t count)
{
    std::size_t written = 0;
    while (!_failed && written < count) {
        const ssize_t result = ::write(_fd, _held.data() + written, count - written);
        if (result > 0)
            written += static_cast<std::size_t>(result);
        else if (result == 0 || errno != EINTR)
            _failed = true;
    }
    _held.erase(0, count);
    return !_failed;
}

void writeWholeLines()
{
    // Ends after the program's own objects and before the standard streams' last flush.
    static StandardLines lines;
}

} // namespace veyra
