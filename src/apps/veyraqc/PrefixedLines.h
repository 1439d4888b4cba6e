#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace veyra {

/// A stream buffer that puts a prefix, which may change between lines, in front of every line written
/// through it. With many runs side by side, a line that begins with its input's name can be traced.
class PrefixedLines : public std::streambuf {
public:
    explicit PrefixedLines(std::ostream& out) : _out(out) {}

    /// For the lines begun from now on.
    void setPrefix(std::string prefix) { _prefix = std::move(prefix); }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (_atLineStart)
            _out << _prefix;
        _out.put(traits_type::to_char_type(c));
        _atLineStart = traits_type::to_char_type(c) == '\n';
        return _out ? c : traits_type::eof();
    }

    int sync() override { return _out.flush() ? 0 : -1; }

private:
    std::ostream& _out;
    std::string _prefix;
    bool _atLineStart = true;
};

} // namespace veyra
