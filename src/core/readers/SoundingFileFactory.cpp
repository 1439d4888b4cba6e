#include "core/readers/SoundingFileFactory.h"

#include "core/config/ConfigSet.h"
#include "core/readers/CsvFile.h"
#include "core/readers/DreskFile.h"
#include "core/readers/FRDFile.h"
#include "core/readers/JOVFile.h"
#include "core/readers/KortuFile.h"
#include "core/readers/Mw41File.h"
#include "core/readers/NilpFile.h"
#include "core/readers/ThorvFile.h"
#include "core/readers/VykFile.h"
#include "core/readers/WMOFile.h"
#include "core/readers/ZorbeFile.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <istream>

namespace veyra {

namespace {

constexpr std::string_view MMMM[] = {"UUAA", "UUBB", "UUCC", "UUDD", "TTAA", "TTBB", "TTCC", "TTDD",
                                     "IIAA", "IIBB", "IICC", "IIDD", "XXAA", "XXBB", "XXCC", "XXDD"};

std::string readAll(std::istream& input)
{
    std::string text;
    if (input) // what is available of a file is all of it
        text.reserve(
            static_cast<std::size_t>(std::clamp<std::streamsize>(input.rdbuf()->in_avail(), 0, 1 << 28)));
    char block[1 << 16];
    while (input.read(block, sizeof block) || input.gcount() > 0)
        text.append(block, static_cast<std::size_t>(input.gcount()));
    return text;
}

/// A line of nothing but white space becomes empty; the others keep a carriage return at their end.
std::vector<std::string_view> toSVector(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        lines.push_back(std::ranges::all_of(line, isSpace) ? std::string_view() : line);
        text = slice(text, line.size() + 1);
    }
    return lines;
}

/// Turns what is not printable into blanks in the text that the lines lie in.
void preprocess(std::string& text)
{
    for (char& c : text)
        c = c >= ' ' && c <= '~' ? c : ' ';
}

/// An interrupted recording ends anywhere, and 412.31 hPa must not become 41: a last line that the input
/// does not end is cut before a number that stops short of the columns of the line above.
void withoutCutLastNumber(std::vector<std::string_view>& lines)
{
    const auto holdsText = [](std::string_view line) { return !line.empty(); };
    const auto last = std::ranges::find_if(lines.rbegin(), lines.rend(), holdsText);
    if (last == lines.rend())
        return;
    if (const auto above = std::find_if(std::next(last), lines.rend(), holdsText); above != lines.rend())
        *last = withoutCutNumber(*last, *above);
}

/// For the readers that remark on a line by its number: the lines stay where they are, and a control
/// character stays for the reader to find, but a tab, a carriage return or a byte beyond ASCII is a blank.
void keepLinesInPlace(std::string& text)
{
    for (char& c : text)
        if (c == '\t' || c == '\r' || static_cast<unsigned char>(c) > 0x7f)
            c = ' ';
}

std::string signatureOf(Lines lines)
{
    std::string signature = lines.empty() ? "" : lowered(lines[0]);
    if (lines.size() > 1)
        signature += " " + lowered(lines[1]);
    return signature;
}

/// As far as a bulletin's starting line, heading and blank lines can put its first part.
bool isTempBulletin(Lines lines)
{
    constexpr std::size_t firstLines = 8;
    std::string text;
    for (const std::string_view line : lines.first(std::min(lines.size(), firstLines)))
        text.append(line) += '\n';
    return TempDecode::beginsWithPart(text);
}

template <typename Reader, typename... Arguments>
std::unique_ptr<SoundingFile> read(std::string_view format, Arguments&&... arguments)
{
    auto reader = std::make_unique<Reader>(std::forward<Arguments>(arguments)...);
    SoundingFileFactory::nameFormat(*reader, format);
    return reader;
}

std::unique_ptr<SoundingFile> newTextReader(ConfigSet& config, const std::string& name, std::string text)
{
    // An editor may put a UTF-8 byte-order mark before the first line, which it is no part of.
    if (constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    std::vector<std::string_view> lines = toSVector(text);
    const std::string signature = signatureOf(lines);
    const auto says = [&](auto... keywords) { return (contains(signature, keywords) && ...); };

    if (says("metadata"))
        return read<Mw41File>("MW41", name, lines, config);

    const bool lastLineEnded = text.empty() || isSpace(text.back());
    const bool wmo = isWmoHeader(signature) || isTempBulletin(lines);
    const bool csv = !wmo && says("fileformat", "csv");
    const bool kortu = !wmo && !csv && !says("data type:", "thorv") && (says("kortu-t") || says("vyk-t"));
    if (csv || kortu)
        keepLinesInPlace(text);
    else
        preprocess(text);
    if (wmo)
        return read<WMOFile>("TEMP message", name, nonEmpty(lines), config);
    if (csv)
        return read<CsvFile>("CSV", name, lines, config);

    // The other formats are in columns. They name their rows by line, and so are given the empty lines too.
    if (!lastLineEnded)
        withoutCutLastNumber(lines);
    if (says("data type:", "thorv"))
        return read<ThorvFile>("Thorv", name, lines, config);
    if (kortu)
        return read<KortuFile>("Kortu", name, lines, config);
    // A JOV file names, as its data type, the system that it was made from.
    const bool jov = says("data type/direction:", "jov");
    if (says("zorbe") && !jov)
        return read<ZorbeFile>("Zorbe", name, lines, config);
    if (says("nilp-t"))
        return read<NilpFile>("Nilp", name, lines, config, config.boolValue("descendingNILP"));
    if (jov)
        return read<JOVFile>("JOV", name, lines, config);
    if (says("data type", "dresk"))
        return read<DreskFile>("Dresk", name, lines, config);
    if (says("dropwindsonde"))
        return read<FRDFile>("NOAA FRD", name, lines, config);
    return nullptr;
}

} // namespace

std::unique_ptr<SoundingFile> SoundingFileFactory::newSoundingFile(ConfigSet& config, const std::string& name,
                                                                   std::istream& input)
{
    config.release("DoQC");
    std::unique_ptr<SoundingFile> reader = name.ends_with(".nc")
                                               ? read<VykFile>("VYK netCDF", name, config)
                                               : newTextReader(config, name, readAll(input));
    if (reader && reader->isValid())
        reader->checkSounding();
    if (reader && !reader->isValid())
        config.release("DoQC");
    return reader;
}

bool isWmoHeader(std::string_view text)
{
    const std::string upper = uppered(text);
    for (auto word = upper.begin(); word != upper.end();) {
        const auto end = std::find_if_not(word, upper.end(), isAlnum);
        if (std::ranges::count(MMMM, std::string_view(word, end)) > 0)
            return true;
        word = std::find_if(end, upper.end(), isAlnum);
    }
    return false;
}

} // namespace veyra
