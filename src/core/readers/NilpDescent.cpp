#include "core/readers/NilpFile.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

/// The lines at the top of the ascent's file that the derived file takes over.
constexpr std::size_t headerLines = 5;
constexpr std::size_t shortestDescent = 30;

constexpr int codeWord = 2;
constexpr int dateWord = 4;
constexpr int timeWord = 5;
constexpr int pressureWord = 6;
constexpr int altitudeWord = 14;

constexpr std::string_view lineEnd = "\r\n";

std::string createdNotice(const std::string& path)
{
    return "Descending D-file \"" + path + "\" created";
}

/// The index of the first record with the lowest credible pressure.
std::optional<std::size_t> findBurst(Lines lines)
{
    std::optional<std::size_t> burst;
    double lowest = std::numeric_limits<double>::infinity();
    for (std::size_t i = headerLines; i < lines.size(); ++i) {
        const std::string_view code = wordAt(lines[i], codeWord);
        const double pres = valueOf(wordAt(lines[i], pressureWord));
        if ((code == "S00" || code == "S01") && pres >= 1 && pres <= 1200 && pres < lowest) {
            lowest = pres;
            burst = i;
        }
    }
    return burst;
}

/// The line must have that word. The text ends in the column where the word ended, if there is room.
void replaceWord(std::string& line, int number, std::string_view text)
{
    const auto endOfWord = [&line](int word) {
        const std::string_view found = wordAt(line, word);
        return static_cast<std::size_t>(found.data() - line.data()) + found.size();
    };
    const std::size_t start = endOfWord(number - 1) + 1;
    const std::size_t width = endOfWord(number) - start;
    line.replace(start, width, padLeft(text, width));
}

} // namespace

void NilpFile::checkDescendingSnd(Lines lines)
{
    deriveLines(lines);
    if (_derivedLines.empty())
        return;

    const std::string path = derivedName(_fileName);
    if (writeFile(path, joined(_derivedLines, lineEnd))) {
        _derivedSndFile = path;
        _summaryInfo.push_back(createdNotice(path));
    } else {
        warn(notWrittenError);
    }
}

void NilpFile::deriveLines(Lines lines)
{
    const std::optional<std::size_t> burst = findBurst(lines);
    const auto isLaunch = [](std::string_view line) { return lineType(line) == LineType::Launch; };
    const auto launch = std::ranges::find_if(lines, isLaunch);
    if (!burst || lines.size() - *burst < shortestDescent || launch == lines.end())
        return;
    const DFileLine top(lines[*burst]);
    if (!parseCompactTime(top.date, top.time) || wordAt(lines[*burst], altitudeWord).empty() ||
        wordAt(*launch, timeWord).empty())
        return;

    std::string launchLine(*launch);
    replaceWord(launchLine, dateWord, top.date);
    replaceWord(launchLine, timeWord, top.time);
    for (auto line = lines.begin(); line != lines.begin() + headerLines; ++line) {
        if (line == launch)
            _derivedLines.push_back(launchLine);
        else if (!isLaunch(*line))
            _derivedLines.emplace_back(*line);
    }
    if (launch >= lines.begin() + headerLines)
        _derivedLines.push_back(launchLine);

    _derivedAircraftLine = _derivedLines.size();
    replaceWord(_derivedLines.emplace_back(lines[*burst]), codeWord, "A00");

    // A launch or surface line of the ascent would, being later, replace that of the descent.
    for (const std::string_view line : lines.subspan(*burst)) {
        if (!isLaunch(line) && lineType(line) != LineType::AircraftData)
            _derivedLines.emplace_back(line);
    }
}

std::string NilpFile::updateDescendingGeoAlt(double altitude)
{
    if (_derivedSndFile.empty())
        return {};

    replaceWord(_derivedLines[_derivedAircraftLine], altitudeWord, formatFixed(altitude, 2));
    if (writeFile(_derivedSndFile, joined(_derivedLines, lineEnd).append(lineEnd)))
        return {};
    std::erase(_summaryInfo, createdNotice(_derivedSndFile));
    _derivedSndFile.clear();
    return std::string(notWrittenError);
}

} // namespace veyra
