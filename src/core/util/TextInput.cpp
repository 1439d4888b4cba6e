#include "core/util/TextInput.h"

#include "core/util/Numbers.h"

#include <algorithm>
#include <istream>

namespace veyra {

namespace {

constexpr std::size_t blockSize = 1 << 16;

} // namespace

bool TextInput::readLines(std::size_t lines, const Limits& limits)
{
    return readUntil(lines, limits);
}

bool TextInput::readAll(const Limits& limits)
{
    // What was read before may have been held to a longer line.
    std::size_t line = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < _scanned && _stop == Stop::None; ++i) {
        if (_text[i] == '\n') {
            ++line;
            length = 0;
        } else if (_text[i] != '\r' || i + 1 == _text.size() || _text[i + 1] != '\n') {
            ++length;
        }
        if (length > limits.longestLine) {
            _lineEnds = line;
            _stop = Stop::LongLine;
        }
    }
    if (_stop == Stop::None && _text.size() > limits.size)
        _stop = Stop::Size;
    if (_stop != Stop::None)
        return false;

    // What is available of a file is all of it.
    const std::streamsize available = _input ? _input.rdbuf()->in_avail() : 0;
    _text.reserve(_text.size() +
                  std::clamp<std::size_t>(static_cast<std::size_t>(std::max<std::streamsize>(available, 0)),
                                          0, limits.size + 1));
    return readUntil(static_cast<std::size_t>(-1), limits);
}

bool TextInput::readUntil(std::size_t lines, const Limits& limits)
{
    if (_stop != Stop::None)
        return false;
    char block[blockSize];
    while (!_atEnd && _lineEnds < lines) {
        // One byte past the limit tells that the input goes on.
        const std::size_t wanted = std::min(blockSize, limits.size + 1 - std::min(_text.size(), limits.size));
        _input.read(block, static_cast<std::streamsize>(wanted));
        const auto count = static_cast<std::size_t>(_input.gcount());
        if (count == 0) {
            if (_input.bad() || !_input.eof()) {
                _stop = Stop::ReadError;
                return false;
            }
            _atEnd = true;
        }
        _text.append(block, count);
        if (!scan(limits))
            return false;
        if (_text.size() > limits.size) {
            _stop = Stop::Size;
            return false;
        }
    }
    return true;
}

bool TextInput::scan(const Limits& limits)
{
    for (; _scanned < _text.size(); ++_scanned) {
        if (_lineEnds >= limits.lines) {
            _stop = Stop::ManyLines;
            return false;
        }
        char& c = _text[_scanned];
        const bool last = _scanned + 1 == _text.size();
        if (c == '\r' && last && !_atEnd)
            return true; // the next byte tells what it is
        const char next = last ? '\0' : _text[_scanned + 1];
        bool lineEnd = c == '\n';
        if (lineEnd && !_carriageReturnLines)
            _carriageReturnLines = false;
        if (c == '\r' && !_carriageReturnLines && (last || (next != '\r' && next != '\n')))
            _carriageReturnLines = true;
        if (c == '\r' && _carriageReturnLines == true && (last || next != '\n')) {
            c = '\n';
            lineEnd = true;
        }

        if (lineEnd) {
            ++_lineEnds;
            _lineLength = 0;
        } else if (c == '\r' && next == '\n') {
            // of the line end
        } else if (++_lineLength > limits.longestLine) {
            _stop = Stop::LongLine;
            return false;
        }
    }
    return true;
}

std::string describeCharacters(std::size_t count)
{
    return withThousands(count) + " characters";
}

std::string describeLines(std::size_t count)
{
    return withThousands(count) + " lines";
}

std::string describeBytes(std::size_t count)
{
    constexpr std::size_t mebibyte = 1 << 20;
    constexpr std::size_t kibibyte = 1 << 10;
    if (count % mebibyte == 0)
        return withThousands(count / mebibyte) + " MiB";
    if (count % kibibyte == 0)
        return withThousands(count / kibibyte) + " KiB";
    return withThousands(count) + " bytes";
}

} // namespace veyra
