#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>

namespace veyra {

/// Reads a text input as far as it may go: an input that never ends, or a line that does not, stops it at
/// the limit, with what is read so far held in a few blocks more than the limit. Lines that end in a
/// carriage return alone, as some older systems write them, end in a line feed once read.
class TextInput {
public:
    struct Limits {
        std::size_t longestLine;                                     ///< characters before the line end
        std::size_t size;                                            ///< bytes of the whole input
        std::size_t lines = std::numeric_limits<std::size_t>::max(); ///< of the whole input
    };

    /// What stopped the reading before the end of the input.
    enum class Stop { None, LongLine, Size, ManyLines, ReadError };

    explicit TextInput(std::istream& input) : _input(input) {}

    /// Reads on until the text holds `lines` line ends, or to the end of the input. False when a limit or a
    /// read error stopped it.
    bool readLines(std::size_t lines, const Limits& limits);
    /// Reads on to the end of the input. False when a limit or a read error stopped it.
    bool readAll(const Limits& limits);

    /// What was read, line ends of a carriage return alone made line feeds.
    [[nodiscard]] const std::string& text() const { return _text; }
    [[nodiscard]] std::string takeText() { return std::move(_text); }
    /// Whether the whole input was read.
    [[nodiscard]] bool atEnd() const { return _atEnd; }
    [[nodiscard]] Stop stop() const { return _stop; }
    /// Of the line that was too long, or the first beyond the number of lines, counted from 1.
    [[nodiscard]] std::size_t stoppedLine() const { return _lineEnds + 1; }
    /// Whether the lines end in a carriage return alone.
    [[nodiscard]] bool carriageReturnLines() const { return _carriageReturnLines.value_or(false); }

private:
    bool readUntil(std::size_t lines, const Limits& limits);
    /// Looks at what was read since the last call; false when a line is too long.
    bool scan(const Limits& limits);

    std::istream& _input;
    std::string _text;
    std::size_t _scanned = 0;
    std::size_t _lineEnds = 0;
    std::size_t _lineLength = 0;
    /// Decided by the first line end.
    std::optional<bool> _carriageReturnLines;
    bool _atEnd = false;
    Stop _stop = Stop::None;
};

/// "4,096 characters", "1 MiB": a limit as a message names it.
[[nodiscard]] std::string describeCharacters(std::size_t count);
[[nodiscard]] std::string describeBytes(std::size_t count);
/// "2,000,000 lines".
[[nodiscard]] std::string describeLines(std::size_t count);

} // namespace veyra
