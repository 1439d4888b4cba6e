#include "support/fuzz/StageChecks.h"

#include "core/config/VeyraConfigSet.h"
#include "core/products/bufr/VeyraToBUFR.h"
#include "core/readers/Observation.h"
#include "core/readers/SeriesId.h"
#include "core/readers/SoundingFileFactory.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"
#include "support/fuzz/RandomSounding.h"
#include "support/road/WholeRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace veyra::test {

namespace {

namespace id = seriesId;

constexpr std::string_view rawSeries[] = {id::rawTime, id::rawPres, id::rawTdry, id::rawRH,     id::rawRH0,
                                          id::rawRH1,  id::rawRH2,  id::rawWdir, id::rawWspd,   id::rawDz,
                                          id::rawLon,  id::rawLat,  id::rawAlt,  id::rawGpsAlt, id::rawSats,
                                          id::rawDp,   id::rawMr,   id::rawVt,   id::rawPtemp,  id::rawWe};

std::string badSample(const Observation& observation, bool finite)
{
    for (const std::string_view name : rawSeries) {
        const Series* series = observation.getSeries(Id(name));
        for (const Value& sample : series ? series->samples() : std::vector<Value>{}) {
            if (isMissing(sample.data()))
                return std::string(name) + " holds the missing value";
            if (!std::isfinite(sample.time()) || (finite && !std::isfinite(sample.data())))
                return std::string(name) + " holds nan or inf";
        }
    }
    return {};
}

std::string unsharedWindTimes(const Observation& observation)
{
    const Series& speed = observation.series(Id(id::qcWspd));
    for (const std::string_view name : {id::qcWdir, id::qcU, id::qcV}) {
        const Series& other = observation.series(Id(name));
        if (other.timeArray() != speed.timeArray())
            return std::string(name) + " has other times than " + std::string(id::qcWspd);
    }
    return {};
}

/// Text that spells a non-finite number may be read as one.
bool mayHoldNonFinite(std::string_view text)
{
    const std::string lower = lowered(text);
    return contains(lower, "nan") || contains(lower, "inf");
}

bool printable(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); });
}

/// A heading line, then one message whose section 0 gives its length and whose last bytes are "7777".
std::string bufrFault(std::string_view bytes)
{
    const std::size_t start = bytes.find("BUFR");
    if (start == std::string_view::npos)
        return "the BUFR product has no message";
    const std::string_view message = bytes.substr(start);
    if (message.size() < 12)
        return "the BUFR message is cut short";
    const auto byte = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(message[at]));
    };
    if ((byte(4) << 16 | byte(5) << 8 | byte(6)) != message.size())
        return "the BUFR message is not as long as its section 0 says";
    if (!message.ends_with("7777"))
        return "the BUFR message does not end in 7777";
    return {};
}

std::string bufrProduct(const RandomSounding& sounding, const Levels& levels)
{
    try {
        std::unique_ptr<VeyraToBUFR> writer;
        if (sounding.meta.ascending)
            writer = std::make_unique<VeyraToBUFR_BC25>("");
        else
            writer = std::make_unique<VeyraToBUFR_BC26>("");
        writer->process(sounding.meta, sounding.attributes, &levels, sounding.profile);
        return bufrFault(writer->save());
    } catch (const std::exception& error) {
        return *error.what() ? "" : "the BUFR writer failed without a reason";
    }
}

} // namespace

std::string checkReading(std::span<const std::uint8_t> bytes)
{
    static Registry registry;
    static VeyraConfigSet config(registry);
    const std::string_view text = asText(bytes);
    std::istringstream input{std::string(text)};
    const auto reader = SoundingFileFactory::newSoundingFile(config, "input.txt", input);
    // The sounding gives a reason of its own to a reader that has none.
    if (!reader || !reader->isValid())
        return {};

    (void)reader->description();
    (void)reader->unixLaunchObsTime();
    Observation observation(*reader);
    if (std::string fault = badSample(observation, !mayHoldNonFinite(text)); !fault.empty())
        return fault;
    (void)observation.getSndMetaData();
    for (int channel = 0; channel < std::max(1, reader->numRhChan()); ++channel) {
        observation.initQCdata(channel);
        if (std::string fault = unsharedWindTimes(observation); !fault.empty())
            return fault;
    }
    return {};
}

std::string checkMessage(std::span<const std::uint8_t> bytes)
{
    FuzzBytes input(bytes);
    const RandomSounding sounding(input);
    const Levels levels = sounding.levels();
    std::string table = levels.header();
    for (int i = 0; i < static_cast<int>(levels.levels.size()); ++i)
        table += levels.levelString(i);
    if (!printable(table) || mayHoldNonFinite(table))
        return "the table of levels holds nan, inf or what cannot be printed:\n" + table;

    const std::string text = WMO(levels, sounding.type, sounding.meta).text(true);
    if (!printable(text))
        return "the TEMP message holds what cannot be printed";
    if (mayHoldNonFinite(text))
        return "the TEMP message spells nan or inf:\n" + text;
    return bufrProduct(sounding, levels);
}

std::string checkTempDecode(std::span<const std::uint8_t> bytes)
{
    try {
        const TempDecode message(asText(bytes));
        for (const auto& levels : {message.allLevels(), message.profile()})
            for (const auto& level : levels)
                for (const auto& field : level.fields)
                    if (!std::isfinite(field.second))
                        return "a decoded level holds nan or inf";
    } catch (const TempDecodeError&) {
    }
    return {};
}

std::string checkSounding(std::span<const std::uint8_t> bytes)
{
    constexpr QcMode modes[] = {QcMode::Normal, QcMode::Pass, QcMode::Normal, QcMode::TdDryBias,
                                QcMode::Normal};
    const WholeRoad road;
    return road.run(asText(bytes), ".txt", modes[bytes.size() % std::size(modes)]).fault;
}

int judgeOrAbort(StageCheck check, const std::uint8_t* data, std::size_t size)
{
    if (const std::string fault = check({data, size}); !fault.empty()) {
        std::cerr << fault << '\n';
        std::abort();
    }
    return 0;
}

} // namespace veyra::test
