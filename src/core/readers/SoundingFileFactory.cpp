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
#include "core/util/TextInput.h"

#include <algorithm>
#include <istream>
#include <optional>

namespace veyra {

namespace {

constexpr std::string_view MMMM[] = {"UUAA", "UUBB", "UUCC", "UUDD", "TTAA", "TTBB", "TTCC", "TTDD",
                                     "IIAA", "IIBB", "IICC", "IIDD", "XXAA", "XXBB", "XXCC", "XXDD"};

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

/// For the formats of rows of values: a tab or a carriage return is a blank, and every other byte stays
/// where it is for the reader to find. A control character marks its line as damaged, and a byte that is no
/// part of a number makes its field none; were it a blank, it would split the field in two and move those
/// after it into other columns.
void keepBytesInPlace(std::string& text)
{
    std::ranges::replace_if(
        text, [](char c) { return c == '\t' || c == '\r'; }, ' ');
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
    SoundingFileFactory::completeWarnings(*reader);
    return reader;
}

enum class TextFormat { Mw41, Temp, Csv, Thorv, Kortu, Zorbe, Nilp, Jov, Dresk, Frd };

/// The format, told by the first lines.
std::optional<TextFormat> formatOf(Lines lines)
{
    const std::string signature = signatureOf(lines);
    const auto says = [&](auto... keywords) { return (contains(signature, keywords) && ...); };

    if (says("metadata"))
        return TextFormat::Mw41;
    if (isWmoHeader(signature) || isTempBulletin(lines))
        return TextFormat::Temp;
    if (says("fileformat", "csv"))
        return TextFormat::Csv;
    if (says("data type:", "thorv"))
        return TextFormat::Thorv;
    if (says("kortu-t") || says("vyk-t"))
        return TextFormat::Kortu;
    // A JOV file names, as its data type, the system that it was made from.
    const bool jov = says("data type/direction:", "jov");
    if (says("zorbe") && !jov)
        return TextFormat::Zorbe;
    if (says("nilp-t"))
        return TextFormat::Nilp;
    if (jov)
        return TextFormat::Jov;
    if (says("data type", "dresk"))
        return TextFormat::Dresk;
    if (says("dropwindsonde"))
        return TextFormat::Frd;
    return std::nullopt;
}

constexpr TextInput::Limits columnLimits = columnFileLimits;
constexpr TextInput::Limits tempLimits{.longestLine = TempDecode::longestLine,
                                       .size = TempDecode::longestInput};
/// Enough for the first lines of any format to be told.
constexpr TextInput::Limits anyTextLimits{.longestLine =
                                              std::max(columnLimits.longestLine, tempLimits.longestLine),
                                          .size = std::max(columnLimits.size, tempLimits.size)};
constexpr std::size_t formatLines = 8;
/// An editor may put a UTF-8 byte-order mark before the first line, which it is no part of.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct FormatName {
    TextFormat format;
    std::string_view name;
};

constexpr FormatName formatNames[] = {
    {TextFormat::Mw41, "MW41"},    {TextFormat::Temp, "TEMP message"}, {TextFormat::Csv, "CSV"},
    {TextFormat::Thorv, "Thorv"},  {TextFormat::Kortu, "Kortu"},       {TextFormat::Zorbe, "Zorbe"},
    {TextFormat::Nilp, "Nilp"},    {TextFormat::Jov, "JOV"},           {TextFormat::Dresk, "Dresk"},
    {TextFormat::Frd, "NOAA FRD"},
};

std::string_view nameOf(TextFormat format)
{
    return std::ranges::find(formatNames, format, &FormatName::format)->name;
}

/// An input that no reader is given, since it goes on past what a file of its format holds.
class RefusedInput final : public SoundingFile {
public:
    RefusedInput(std::string name, std::string_view reason, ConfigSet& config)
        : SoundingFile(std::move(name), {}, config)
    {
        fail(reason);
    }
};

std::string refusal(const TextInput& reading, std::string_view format, const TextInput::Limits& limits)
{
    const std::string file = "a " + std::string(format) + " file";
    if (reading.stop() == TextInput::Stop::LongLine)
        return "- Line " + std::to_string(reading.stoppedLine()) + " goes on past " +
               describeCharacters(limits.longestLine) + ", longer than " +
               (format.empty() ? "a line of any sounding file" : "any line of " + file) +
               ", so the input cannot be read.\n";
    return "- The input goes on past " + describeBytes(limits.size) + ", more than " +
           (format.empty() ? "any sounding file" : file) + " holds, so it cannot be read.\n";
}

std::unique_ptr<SoundingFile> refuse(ConfigSet& config, const std::string& name, const TextInput& reading,
                                     std::optional<TextFormat> format, const TextInput::Limits& limits)
{
    const std::string_view formatName = format ? nameOf(*format) : "";
    return read<RefusedInput>(format ? formatName : "text", name, refusal(reading, formatName, limits),
                              config);
}

/// A file of messages is read as far as its first report can reach, and no further.
std::string tempLimitWarning()
{
    return "- The file " + TempDecode::cutRemark() + "\n";
}

std::unique_ptr<SoundingFile> newTextReader(ConfigSet& config, const std::string& name, std::string text,
                                            TextFormat format)
{
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    std::vector<std::string_view> lines = toSVector(text);
    if (format == TextFormat::Mw41)
        return read<Mw41File>(nameOf(format), name, lines, config);

    const bool lastLineEnded = text.empty() || isSpace(text.back());
    if (format != TextFormat::Temp) // the decoder passes over what frames a bulletin, as tempdecode does
        keepBytesInPlace(text);
    if (format == TextFormat::Temp)
        return read<WMOFile>(nameOf(format), name, nonEmpty(lines), config);
    if (format == TextFormat::Csv)
        return read<CsvFile>(nameOf(format), name, lines, config);

    // The other formats are in columns. They name their rows by line, and so are given the empty lines too.
    if (!lastLineEnded)
        withoutCutLastNumber(lines);
    switch (format) {
    case TextFormat::Thorv:
        return read<ThorvFile>(nameOf(format), name, lines, config);
    case TextFormat::Kortu:
        return read<KortuFile>(nameOf(format), name, lines, config);
    case TextFormat::Zorbe:
        return read<ZorbeFile>(nameOf(format), name, lines, config);
    case TextFormat::Nilp:
        return read<NilpFile>(nameOf(format), name, lines, config, config.boolValue("descendingNILP"));
    case TextFormat::Jov:
        return read<JOVFile>(nameOf(format), name, lines, config);
    case TextFormat::Dresk:
        return read<DreskFile>(nameOf(format), name, lines, config);
    default:
        return read<FRDFile>(nameOf(format), name, lines, config);
    }
}

/// Reads no more of the input than a file of its format holds.
std::unique_ptr<SoundingFile> newTextReader(ConfigSet& config, const std::string& name, std::istream& input)
{
    TextInput reading(input);
    const bool headRead = reading.readLines(formatLines, anyTextLimits);
    std::string_view head = reading.text();
    if (head.starts_with(byteOrderMark))
        head.remove_prefix(byteOrderMark.size());
    const std::optional<TextFormat> format = formatOf(toSVector(head));
    const TextInput::Limits& limits = format == TextFormat::Temp ? tempLimits : columnLimits;
    if (!headRead && reading.stop() != TextInput::Stop::ReadError)
        return refuse(config, name, reading, format, format ? limits : anyTextLimits);
    if (!format)
        return nullptr;

    const bool cut =
        !reading.readAll(limits) && format == TextFormat::Temp && reading.stop() == TextInput::Stop::Size;
    if (!reading.atEnd() && !cut && reading.stop() != TextInput::Stop::ReadError)
        return refuse(config, name, reading, format, limits);

    std::string text = reading.takeText();
    if (cut)
        text.erase(text.find_last_of('\n') + 1); // no line of a message is longer than what is read
    std::unique_ptr<SoundingFile> reader = newTextReader(config, name, std::move(text), *format);
    if (cut)
        SoundingFileFactory::warnAbout(*reader, tempLimitWarning());
    return reader;
}

} // namespace

std::unique_ptr<SoundingFile> SoundingFileFactory::newSoundingFile(ConfigSet& config, const std::string& name,
                                                                   std::istream& input)
{
    config.release("DoQC");
    std::unique_ptr<SoundingFile> reader = name.ends_with(".nc") ? read<VykFile>("VYK netCDF", name, config)
                                                                 : newTextReader(config, name, input);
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
