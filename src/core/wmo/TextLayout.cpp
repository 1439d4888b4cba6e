#include "core/util/Strings.h"
#include "core/wmo/WMO.h"

#include <algorithm>
#include <ostream>

namespace veyra {

namespace {

class LineFiller {
public:
    void add(const WMOcodeGroup& group)
    {
        std::string_view text = group.text();
        const bool isLong = text.size() >= lineLength;
        if (group.newLine() || isLong)
            endLine();

        // A receiver splits at blanks and line ends alike, so a line breaks only at a blank, and a word
        // is cut only when it is longer than a line.
        while (text.size() > lineLength) {
            const std::size_t blank = text.find_last_of(' ', lineLength - 1);
            const std::size_t end = blank == std::string_view::npos || blank == 0 ? lineLength : blank;
            _line.append(text.substr(0, end));
            endLine();
            text.remove_prefix(end);
            text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            if (text.empty())
                return;
        }

        _line.append(text).append(" ");
        if (++_groupsInLine == groupsPerLine)
            endLine();
    }

    void endLine()
    {
        if (!_line.empty())
            _lines.push_back(_line);
        _line.clear();
        _groupsInLine = 0;
    }

    [[nodiscard]] const std::vector<std::string>& lines() const { return _lines; }

private:
    static constexpr std::size_t lineLength = 65;
    static constexpr int groupsPerLine = 11;

    std::vector<std::string> _lines;
    std::string _line;
    int _groupsInLine = 0;
};

} // namespace

std::vector<std::string> WMO::textLines() const
{
    LineFiller filler;
    for (const WMOpart& part : parts) {
        for (const WMOsection& section : part.sections)
            for (const WMOcodeGroup& group : section.groups)
                filler.add(group);
        filler.endLine();
    }
    return filler.lines();
}

std::string WMO::text(bool appendNNNN) const
{
    std::string text;
    for (const std::string& line : textLines())
        text += trimRight(line) + '\n';
    return appendNNNN ? text + "NNNN" : text;
}

bool WMO::saveTextFile(std::ostream& out, bool appendNNNN) const
{
    return (out << text(appendNNNN)).flush().good();
}

} // namespace veyra
