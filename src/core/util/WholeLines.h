#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace veyra {

/// A stream buffer that hands its text to a file descriptor a whole line at a time: everything up to the
/// last line end it holds, in one write. Programs that share a pipe, such as many runs side by side on one
/// terminal or log, then never cut into each other's lines. A flush writes the whole lines only; the rest
/// waits for its line end, or for the buffer's end.
class WholeLines : public std::streambuf {
public:
    /// The descriptor stays open.
    explicit WholeLines(int fd) : _fd(fd) {}
    WholeLines(const WholeLines&) = delete;
    WholeLines& operator=(const WholeLines&) = delete;
    /// Writes what is left, a line without its end included.
    ~WholeLines() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    /// Writes the first `count` bytes held; false, and nothing more written from then on, when it failed.
    bool writeOut(std::size_t count);
    bool writeLines();

    int _fd;
    std::string _held;
    bool _failed = false;
};

/// While it lives, standard output and standard error (std::cout, std::cerr and std::clog) write whole
/// lines through `WholeLines`. A program makes one at its start; it ends with the program, also by `exit`.
void writeWholeLines();

} // namespace veyra
