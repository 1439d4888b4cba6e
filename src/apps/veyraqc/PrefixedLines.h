#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace veyra {

/// A stream buffer that puts a prefix, which may change between lines, in front of every line written
/// through it. With many runs side by side, a line that begins with its input's name can be traced; each
/// line goes on whole, in one write, once it ends.
class PrefixedLines : public std::streambuf {
public:
    explicit PrefixedLines(std::ostream& out) : _out(out) {}
    PrefixedLines(const PrefixedLines&) = delete;
    PrefixedLines& operator=(const PrefixedLines&) = delete;
    ~PrefixedLines() override
    {
        if (!_line.empty())
            _out << _line << std::flush;
    }

    /// For the lines begun from now on.
    void setPrefix(std::string prefix) { _prefix = std::move(prefix); }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (_line.empty())
            _line = _prefix;
        _line += traits_type::to_char_type(c);
        if (traits_type::to_char_type(c) != '\n')
            return c;
        _out.write(_line.data(), static_cast<std::streamsize>(_line.size()));
        _line.clear();
        return _out.flush() ? c : traits_type::eof();
    }

    int sync() override { return _out.flush() ? 0 : -1; }

private:
    std::ostream& _out;
    std::string _prefix;
    std::string _line; ///< begun, with its prefix, and not ended yet
};

} // namespace veyra
