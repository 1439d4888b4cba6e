#include "core/model/PhysicalLimits.h"
#include "core/readers/NilpFile.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_set>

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

/// The pressure (hPa) of a sounding record, when it is credible.
std::optional<double> credibleRecordPressure(std::string_view line)
{
    const std::string_view code = wordAt(line, codeWord);
    const double pres = valueOf(wordAt(line, pressureWord));
    if ((code == "S00" || code == "S01") && possible::pressure.holds(pres))
        return pres;
    return std::nullopt;
}

/// The index of the first record with the lowest credible pressure.
std::optional<std::size_t> findBurst(Lines lines)
{
    std::optional<std::size_t> burst;
    double lowest = std::numeric_limits<double>::infinity();
    for (std::size_t i = headerLines; i < lines.size(); ++i) {
        const std::optional<double> pres = credibleRecordPressure(lines[i]);
        if (pres && *pres < lowest) {
            lowest = *pres;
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

/// Launch lines are alike when only their date and time differ: those of a descent are the burst's.
bool sameHeaderLine(std::string_view found, std::string_view derived, bool launch)
{
    if (!launch)
        return found == derived;
    const std::vector<std::string_view> words = splitWords(found, " ");
    const std::vector<std::string_view> wanted = splitWords(derived, " ");
    if (words.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (number != dateWord && number != timeWord && words[i] != wanted[i])
            return false;
    }
    return true;
}

/// The lines of a file as written, with either line end, and without empty ones.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::string_view line : splitFields(text, "\n")) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

} // namespace

/// A descent begins at its lowest pressure, as the one derived here begins at burst, and ends lower down. An
/// ascent that went on after burst has its lowest pressure in the middle of the record.
bool NilpFile::descends(Lines lines)
{
    std::vector<double> pressures;
    for (const std::string_view line : lines)
        if (const std::optional<double> pres = credibleRecordPressure(line))
            pressures.push_back(*pres);
    constexpr std::size_t leadingShare = 10;
    const auto lowest = std::ranges::min_element(pressures);
    return pressures.size() > 1 && pressures.back() > pressures.front() &&
           static_cast<std::size_t>(lowest - pressures.begin()) <= pressures.size() / leadingShare;
}

std::string NilpFile::occupiedError(const std::string& fileName)
{
    return "- Descending D-file not written: \"" + derivedName(fileName) +
           "\" exists and is not the descent of \"" + fileName + "\", so it is left as it is.\n";
}

/// A descent that begins after midnight has its own date, where the ascent's lines keep that of the launch.
std::vector<std::string> NilpFile::onTheirDays(Lines lines)
{
    struct Timed {
        std::string* line;
        bool launch;
        double stated;
    };
    std::vector<std::string> placed(lines.begin(), lines.end());
    std::vector<Timed> timed;
    for (std::string& line : placed) {
        const LineType type = lineType(line);
        if (type != LineType::Launch && type != LineType::SoundingData)
            continue;
        const DFileLine words(line);
        if (const auto stated = timeTag(words.date, words.time, Resolution::Tenths))
            timed.push_back({&line, type == LineType::Launch, *stated});
    }

    // A record out of place keeps its date, so that the reader of the descent leaves it out too.
    std::optional<double> launch;
    std::vector<double> stated;
    for (const Timed& line : timed) {
        if (!line.launch)
            stated.push_back(line.stated);
        else if (stated.empty() && !launch)
            launch = line.stated;
    }
    const std::vector<bool> out = outOfPlace(launch, stated);

    DayCarry days;
    std::size_t record = 0;
    for (const Timed& line : timed) {
        if (line.launch)
            days.start(line.stated);
        else if (out[record++])
            continue;
        else if (const double time = days.place(line.stated); days.days() > 0)
            replaceWord(*line.line, dateWord, formatUtc("%y%m%d", wholeUnixTime(time)));
    }
    return placed;
}

void NilpFile::checkDescendingSnd(Lines statedLines)
{
    const std::vector<std::string> placed = onTheirDays(statedLines);
    const std::vector<std::string_view> views(placed.begin(), placed.end());
    const Lines lines(views);
    deriveLines(lines);
    if (_derivedLines.empty())
        return;

    const std::string path = derivedName(_fileName);
    if (!mayReplace(path, lines)) {
        _derivedLines.clear();
        warn(occupiedError(_fileName));
        return;
    }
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
    // Records among the first lines are the ascent's, from before the descent's launch.
    const auto isText = [](std::string_view line) {
        const LineType type = lineType(line);
        return type != LineType::Launch && type != LineType::SoundingData && type != LineType::AircraftData;
    };
    for (auto line = lines.begin(); line != lines.begin() + headerLines; ++line) {
        if (line == launch)
            _derivedLines.push_back(launchLine);
        else if (isText(*line))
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

/// A file of that name may be another sounding, or anything at all, that happens to be named like the
/// descent; only the descent that an earlier reading of this ascent wrote is replaced. A link to the
/// ascent itself, under whatever name, is the ascent.
bool NilpFile::mayReplace(const std::string& path, Lines ascent) const
{
    if (sameFile(path, _fileName))
        return false;
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
        return true;
    // Whatever stands there, no more is read than a file of this format can hold.
    std::ifstream file(path, std::ios::binary);
    TextInput reading(file);
    return reading.readAll(columnFileLimits) && isOwnDescent(reading.text(), ascent);
}

/// The header as derived now, the launch at a burst perhaps found elsewhere by an ascent that has grown
/// since, an aircraft-data line, and then nothing but lines of this ascent.
bool NilpFile::isOwnDescent(std::string_view text, Lines ascent) const
{
    const std::vector<std::string_view> found = linesOf(text);
    if (found.size() <= _derivedAircraftLine + 1)
        return false;
    for (std::size_t i = 0; i < _derivedAircraftLine; ++i) {
        const std::string_view derived = _derivedLines[i];
        if (!sameHeaderLine(found[i], derived, lineType(derived) == LineType::Launch))
            return false;
    }
    if (lineType(found[_derivedAircraftLine]) != LineType::AircraftData)
        return false;
    const std::unordered_set<std::string_view> records(ascent.begin(), ascent.end());
    return std::all_of(found.begin() + static_cast<std::ptrdiff_t>(_derivedAircraftLine) + 1, found.end(),
                       [&records](std::string_view line) { return records.contains(line); });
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
