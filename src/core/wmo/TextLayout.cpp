#include "core/util/Strings.h"
#include "core/wmo/WMO.h"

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

        for (; text.size() > lineLength; text.remove_prefix(lineLength)) {
            _line += text.substr(0, lineLength);
            // The blank between two words has to outlast the trimming of line ends.
            const bool betweenWords = _line.ends_with(' ');
            endLine();
            _line = betweenWords ? " " : "";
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
