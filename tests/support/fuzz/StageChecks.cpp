#include "support/fuzz/StageChecks.h"

#include "core/config/VeyraConfigSet.h"
#include "core/products/bufr/BufrSamples.h"
#include "core/products/bufr/VeyraToBUFR.h"
#include "core/readers/Observation.h"
#include "core/readers/SeriesId.h"
#include "core/readers/SoundingFileFactory.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"
#include "support/fuzz/RandomSounding.h"
#include "support/road/WholeRoad.h"

#include <wreport/bulletin.h>
#include <wreport/subset.h>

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
        if (!series)
            continue;
        for (const Value& sample : series->samples()) {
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

/// Every value of the element in the message, in order; missing where it is coded missing.
std::vector<double> decodedValues(const wreport::Subset& subset, int descriptor)
{
    const auto code = static_cast<wreport::Varcode>(
        WR_VAR(descriptor / 100000, descriptor / 1000 % 100, descriptor % 1000));
    std::vector<double> values;
    for (const wreport::Var& var : subset)
        if (var.code() == code)
            values.push_back(var.isset() ? var.enqd() : missingValue);
    return values;
}

/// What the decoder reads of a level's element is what the writer's sample held, within the resolution
/// of the element.
std::string unlikeSamples(const wreport::Subset& subset, const std::vector<bufr::Sample>& samples,
                          int descriptor, double bufr::Sample::*member, double scale, double offset,
                          double resolution)
{
    const std::vector<double> values = decodedValues(subset, descriptor);
    const std::string name = "element " + std::to_string(descriptor);
    if (values.size() != samples.size())
        return "the BUFR message has " + std::to_string(values.size()) + " of " + name + " for " +
               std::to_string(samples.size()) + " samples";
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double given = samples[i].*member;
        const double expected = isMissing(given) ? missingValue : given * scale + offset;
        if (std::abs(values[i] - expected) > resolution / 2 + 1e-6 * std::abs(expected))
            return "the BUFR message gives " + std::to_string(values[i]) + " of " + name + " for " +
                   std::to_string(expected) + " in sample " + std::to_string(i);
    }
    return {};
}

std::string unlikeLevels(const std::string& product, const RandomSounding& sounding, const Levels& levels)
{
    const auto bulletin = wreport::BufrBulletin::decode(product.substr(product.find("BUFR")));
    if (bulletin->subsets.size() != 1)
        return "the BUFR message has " + std::to_string(bulletin->subsets.size()) + " subsets";
    std::vector<bufr::Sample> samples = bufr::prepareSamples(
        sounding.profile, &levels, sounding.meta.ascending, sounding.attributes.at("ResampleBufr") == "1");
    if (!sounding.meta.ascending)
        std::reverse(samples.begin(), samples.end());
    using S = bufr::Sample;
    const struct {
        int descriptor;
        double S::*member;
        double scale, offset, resolution;
    } elements[] = {{7004, &S::pres, 100, 0, 10},
                    {12101, &S::tdry, 1, 273.15, 0.01},
                    {11002, &S::wspd, 1, 0, 0.1},
                    {10009, &S::alt, 1, 0, 1}};
    for (const auto& e : elements)
        if (std::string fault = unlikeSamples(bulletin->subsets[0], samples, e.descriptor, e.member, e.scale,
                                              e.offset, e.resolution);
            !fault.empty())
            return fault;
    return {};
}

std::string bufrProduct(const RandomSounding& sounding, const Levels& levels)
{
    std::string product;
    try {
        std::unique_ptr<VeyraToBUFR> writer;
        if (sounding.meta.ascending)
            writer = std::make_unique<VeyraToBUFR_BC25>("");
        else
            writer = std::make_unique<VeyraToBUFR_BC26>("");
        writer->process(sounding.meta, sounding.attributes, &levels, sounding.profile);
        product = writer->save();
    } catch (const std::exception& error) {
        return *error.what() ? "" : "the BUFR writer failed without a reason";
    }
    if (std::string fault = bufrFault(product); !fault.empty())
        return fault;
    try {
        return unlikeLevels(product, sounding, levels);
    } catch (const std::exception& error) {
        return std::string("the BUFR message cannot be decoded: ") + error.what();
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
