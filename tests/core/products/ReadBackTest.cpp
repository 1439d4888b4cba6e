#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/control/MessageCompletion.h"
#include "core/control/Profile.h"
#include "core/levels/Levels.h"
#include "core/met/Thermo.h"
#include "core/met/Wind.h"
#include "core/products/Product.h"
#include "core/util/Strings.h"
#include "core/wmo/WMO.h"
#include "support/Environment.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace veyra {
namespace {

using enum LevelFieldId;

class ProductRun : public testing::Test {
protected:
    /// Processes the input, writes the product and reads it back with "DoQC" 2. A netCDF input is read from
    /// the file of that name.
    void readBack(ProductFormat format, const std::string& input, const std::string& name = "sonde.txt")
    {
        std::istringstream in(input);
        first.getSounding(name, &in);
        ASSERT_TRUE(first.isValid()) << first.getSndfileErrorMsg();
        process(first);

        std::ostringstream out;
        ASSERT_EQ(writeProduct(format, "product", out, {Profile::fromQC(first), first}).error, "");
        product = out.str();
        std::istringstream written(product);
        rereadConfig.set("DoQC", 2);
        reread.getSounding("product", &written);
        ASSERT_TRUE(reread.isValid()) << reread.getSndfileErrorMsg();
        process(reread);
    }

    /// For both runs.
    void option(std::string_view name, double value)
    {
        for (ConfigSet* set : {static_cast<ConfigSet*>(&config), static_cast<ConfigSet*>(&rereadConfig)})
            if (!set->set(name, value))
                set->add(name, value);
    }

    static void process(EditorControl& control)
    {
        control.qcProcess();
        control.doLevels();
        control.doWMO();
        ASSERT_NE(control.levels(), nullptr);
        ASSERT_NE(control.wmo(), nullptr);
        EXPECT_EQ(completeMessage(control), "");
    }

    test::ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "86400"};
    Registry registry;
    VeyraConfigSet config{registry};
    EditorControl first{config, "Veyra test"};
    std::string product;
    Registry rereadRegistry;
    VeyraConfigSet rereadConfig{rereadRegistry};
    EditorControl reread{rereadConfig, "Veyra test"};
};

/// A drop's own products, read back in pass-through, must give the forecaster the message of the first run.
class ReadBack : public ProductRun, public testing::WithParamInterface<ProductFormat> {
protected:
    void readBack(const test::Flight& flight, std::string (*print)(const test::Flight&) = test::printCsv)
    {
        ProductRun::readBack(GetParam(), print(flight));
    }
};

/// The surface groups of parts A (99PPP TTTDD dddff) and B (00PPP TTTDD) of a TEMP DROP.
std::string surfaceGroups(const EditorControl& control)
{
    const std::string text = control.wmo()->text();
    const auto groupsOf = [&](const std::string& part, std::size_t count) {
        const std::vector<std::string_view> words =
            splitWords(std::string_view(text).substr(text.find(part)), " \n");
        std::string groups;
        for (std::size_t i = 5; i < 5 + count; ++i)
            groups += std::string(words.at(i)) + " ";
        return groups;
    };
    return groupsOf("XXAA", 3) + "| " + groupsOf("XXBB", 2);
}

std::optional<double> dewPoint(const Level& level)
{
    const auto tdry = level.getFieldData(Tdry);
    const auto rh = level.getFieldData(RH);
    if (!tdry || !rh)
        return std::nullopt;
    return dewPt(*tdry, *rh);
}

std::optional<WindComponents> wind(const Level& level)
{
    const auto speed = level.getFieldData(Wspd);
    const auto direction = level.getFieldData(Wdir);
    if (!speed || !direction)
        return std::nullopt;
    return UandV(*speed, *direction);
}

void expectNear(std::optional<double> read, std::optional<double> first, double tolerance, const char* what)
{
    ASSERT_EQ(read.has_value(), first.has_value()) << what;
    if (first) {
        EXPECT_NEAR(*read, *first, tolerance) << what;
    }
}

/// The group that follows `indicator` in the part, such as the part's first one after "XXBB".
std::string groupAfter(const EditorControl& control, std::string_view part, std::string_view indicator)
{
    const std::string text = control.wmo()->text();
    const std::vector<std::string_view> words =
        splitWords(std::string_view(text).substr(text.find(part)), " \n");
    const auto found = std::ranges::find(words, indicator);
    return found == words.end() || found + 1 == words.end() ? "" : std::string(*(found + 1));
}

/// The text of the 62626 group of part A, up to the end of the part.
std::string remarks(const EditorControl& control)
{
    const std::string text = control.wmo()->text();
    const std::size_t start = text.find("62626");
    return start == std::string::npos ? "" : text.substr(start, text.find('=', start) - start);
}

/// Within what the message can tell apart: heights in metres up to 700 hPa, in decametres above. A wind
/// is coded to 5 degrees, so each product must give it back well within that.
void expectSameLevel(const Level& read, const Level& first)
{
    const double pres = first.getFieldData(Pres).value_or(1000);
    SCOPED_TRACE(read.LTname() + " at " + std::to_string(pres) + " hPa");
    expectNear(read.getFieldData(Pres), first.getFieldData(Pres), 0.06, "pressure");
    expectNear(read.getFieldData(Tdry), first.getFieldData(Tdry), 0.25, "temperature");
    expectNear(dewPoint(read), dewPoint(first), 0.35, "dew point");
    expectNear(read.getFieldData(Alt), first.getFieldData(Alt), pres > 500 ? 1 : 10, "height");

    const auto readWind = wind(read);
    const auto firstWind = wind(first);
    ASSERT_EQ(readWind.has_value(), firstWind.has_value()) << "wind";
    if (firstWind) {
        EXPECT_LT(std::hypot(readWind->u - firstWind->u, readWind->v - firstWind->v), 0.1) << "wind";
    }
}

void expectSameLevels(const Levels& read, const Levels& first, LevelType type)
{
    const std::vector<Level> readLevels = read.subsetByType(type);
    const std::vector<Level> firstLevels = first.subsetByType(type);
    ASSERT_EQ(readLevels.size(), firstLevels.size()) << Level(type).LTname();
    for (std::size_t i = 0; i < firstLevels.size(); ++i)
        expectSameLevel(readLevels[i], firstLevels[i]);
}

TEST_P(ReadBack, ADropKeepsItsSurfaceAndStandardLevels)
{
    // Over the sea, and onto high ground whose altitude both runs are given.
    for (const double sfcAlt : {0.0, 512.3}) {
        SCOPED_TRACE("surface at " + std::to_string(sfcAlt) + " m");
        option("SfcAltOverride", sfcAlt);
        readBack(test::drop({.rate = 2, .noise = 1, .cabinWarm = true}));

        EXPECT_THAT(surfaceGroups(first), testing::Not(testing::HasSubstr("/")));
        EXPECT_EQ(surfaceGroups(reread), surfaceGroups(first));
        for (const LevelType type : {LevelType::SurfaceThermo, LevelType::SurfaceWinds, LevelType::Standard,
                                     LevelType::LowermostThermo, LevelType::ExtrapolatedSfcPres})
            expectSameLevels(*reread.levels(), *first.levels(), type);
    }
}

/// The mean winds of the 62626 group need a share of the winds that the drop's rate gives; a product read
/// back at one record a second must not be taken for two. CSV carries the instrument codes of the dropsonde's
/// own file; JOV and FRD cannot, and the reader says that the message takes the defaults.
TEST_P(ReadBack, ADropGivesTheRemarksAndCodesOfTheFirstRun)
{
    for (const double rate : {1.0, 4.0}) {
        SCOPED_TRACE(std::to_string(rate) + " records a second");
        readBack(test::drop({.rate = rate, .noise = 1, .cabinWarm = true}), test::printKortu);

        // What the remarks code of these levels is their wind.
        for (const LevelType type :
             {LevelType::MeanBLWind, LevelType::DeepLayerMeanWind, LevelType::MeanWind150m,
              LevelType::ReleaseLocation, LevelType::SplashLocation}) {
            const std::vector<Level> firstLevels = first.levels()->subsetByType(type);
            const std::vector<Level> readLevels = reread.levels()->subsetByType(type);
            ASSERT_THAT(firstLevels, testing::SizeIs(1)) << Level(type).LTname();
            ASSERT_THAT(readLevels, testing::SizeIs(1)) << Level(type).LTname();
            const auto was = wind(firstLevels[0]);
            const auto is = wind(readLevels[0]);
            ASSERT_TRUE(was && is) << Level(type).LTname();
            EXPECT_LT(std::hypot(is->u - was->u, is->v - was->v), 0.1) << Level(type).LTname();
        }
        const std::string firstRemarks = remarks(first);
        const std::string readRemarks = remarks(reread);
        EXPECT_THAT(splitWords(firstRemarks, " \n"),
                    testing::IsSupersetOf({"MBL", "DLM", "WL150", "REL", "SPG"}));
        EXPECT_EQ(splitWords(readRemarks, " \n").size(), splitWords(firstRemarks, " \n").size())
            << readRemarks;

        const std::string codes = groupAfter(first, "XXAA", "31313");
        const std::string partB = groupAfter(first, "XXBB", "XXBB");
        ASSERT_EQ(codes, "09608");
        ASSERT_EQ(partB.back(), '8');
        if (GetParam() == ProductFormat::Csv) {
            EXPECT_EQ(groupAfter(reread, "XXAA", "31313"), codes);
            EXPECT_EQ(groupAfter(reread, "XXBB", "XXBB"), partB);
        } else {
            EXPECT_EQ(groupAfter(reread, "XXAA", "31313"), "09019");
            EXPECT_EQ(groupAfter(reread, "XXBB", "XXBB"), partB.substr(0, 4) + "0");
            EXPECT_THAT(reread.getSndfileErrorMsg(),
                        testing::HasSubstr("codes them from defaults: 31313 09019"));
        }
    }
}

/// A drop that the first run had no surface for, or whose read-back is not told where the ground is, gets
/// none when read back, rather than a pressure extrapolated to sea level.
TEST_P(ReadBack, ADropThatEndedAboveTheSurfaceGetsNone)
{
    const auto silentAt1500 = [] {
        test::Flight flight = test::drop({.startHeight = 6000, .rate = 2, .noise = 1});
        std::erase_if(flight.records, [](const test::Record& record) { return record.alt < 1500; });
        flight.splashTime = missingValue;
        return flight;
    };
    const struct {
        const char* name;
        test::Flight flight;
        std::vector<std::pair<std::string_view, double>> firstOptions;
        bool firstCodesSurface;
    } cases[] = {
        // The user's word gives the first run the surface pressure extrapolated from its last frame.
        {"silent at 1.5 km, by the user's word", silentAt1500(), {{"DropsondeHitSfc", 0}}, true},
        {"silent at 1.5 km, as its data show", silentAt1500(), {{"DropsondeHitSfc", 1}}, false},
        {"onto high ground, read back without its altitude",
         test::drop({.groundHeight = 1200, .rate = 2, .noise = 1}),
         {{"DropsondeHitSfc", 1}, {"SfcAltOverride", 1200}},
         true},
    };
    // In this order, as the options of the first run stay set.
    for (const auto& [name, flight, firstOptions, firstCodesSurface] : cases) {
        SCOPED_TRACE(name);
        for (const auto& [option, value] : firstOptions)
            if (!config.set(option, value))
                config.add(option, value);
        readBack(flight);

        EXPECT_EQ(surfaceGroups(first).starts_with("99/// ///// ///// "), !firstCodesSurface)
            << surfaceGroups(first);
        EXPECT_THAT(surfaceGroups(reread), testing::StartsWith("99/// ///// ///// "));
        EXPECT_THAT(reread.levels()->subsetByType(LevelType::ExtrapolatedSfcPres), testing::IsEmpty());
        EXPECT_THAT(reread.qcErrorMsg(), testing::HasSubstr("above the surface: no surface was assumed."));
    }
}

/// Each column that the product holds comes back within its rounding. FRD holds no fall rate, which is found
/// again from its pressures: a tenth of a hectopascal over the few seconds of the fit is up to 30 m/hPa times
/// 0.02 hPa/s aloft, but nothing on average.
TEST_P(ReadBack, AnAscentStaysAnAscentFromItsStation)
{
    // Its GPS altitudes stand 20 m above its heights, as over a geoid that the GPS does not know, so that the
    // one is not taken for the other.
    test::Flight flight = test::ascent({.startHeight = 350, .burstHeight = 3000});
    flight.launch.gpsAlt += 20;
    for (test::Record& record : flight.records)
        record.gpsAlt += 20;
    readBack(flight);
    // The letters of a part and the groups that say where it was, up to the elevation of the launch point:
    // IIAA CALL YYGGI 99LaLaLa QcLoLoLoLo MMMULaULo hhhhi.
    const auto identification = [](const EditorControl& control, std::string_view part) {
        const std::string text = control.wmo()->text();
        const std::size_t start = text.find(part);
        if (start == std::string::npos)
            return std::string();
        const std::vector<std::string_view> words = splitWords(std::string_view(text).substr(start), " \n");
        std::string groups;
        for (std::size_t i = 0; i < std::min<std::size_t>(words.size(), 7); ++i)
            groups.append(words[i]) += ' ';
        return groups;
    };
    ASSERT_TRUE(first.ascending());
    ASSERT_NE(identification(first, "IIAA"), "");
    EXPECT_TRUE(reread.ascending()) << reread.getSndfileErrorMsg();
    EXPECT_NEAR(reread.getSndMetaData(true).launchAlt.usableValue(), flight.launch.alt, 0.5);
    for (const std::string_view part : {"IIAA", "IIBB"})
        EXPECT_EQ(identification(reread, part), identification(first, part));
}

TEST_P(ReadBack, ADropKeepsItsGpsAltitudesAndFallRates)
{
    struct Rounding {
        ProductFormat format;
        double gpsAltitude;
        double fallRate;
    };
    constexpr Rounding roundings[] = {
        {ProductFormat::JOV, 0.006, 0.006},
        {ProductFormat::FRD, 0.51, 1},
        {ProductFormat::Csv, 0.051, 0.006},
    };
    const auto rounding = std::ranges::find(roundings, GetParam(), &Rounding::format);
    readBack(test::drop({.rate = 2, .noise = 1, .cabinWarm = true}));

    const Profile before = Profile::fromQC(first);
    const Profile after = Profile::fromQC(reread);
    const auto compare = [&](const Profile::Column Profile::*column, double tolerance, const char* what) {
        std::size_t compared = 0;
        double bias = 0;
        for (std::size_t i = 0, j = 0; i < before.nRows() && j < after.nRows();) {
            if (std::abs(before.time[i] - after.time[j]) > 0.01) {
                (before.time[i] < after.time[j] ? i : j)++;
                continue;
            }
            const double was = Profile::at(before.*column, i++);
            const double is = Profile::at(after.*column, j++);
            if (isMissing(was))
                continue;
            ASSERT_FALSE(isMissing(is)) << what << " lost at " << before.time[i - 1] << " s";
            EXPECT_NEAR(is, was, tolerance) << what << " at " << before.time[i - 1] << " s";
            bias += is - was;
            ++compared;
        }
        ASSERT_GT(compared, before.nRows() / 2) << what;
        EXPECT_LT(std::abs(bias / static_cast<double>(compared)), 0.05) << what;
    };
    compare(&Profile::gpsAlt, rounding->gpsAltitude, "GPS altitude");
    compare(&Profile::dz, rounding->fallRate, "fall rate");
}

/// The CSV product of any input carries each name once, and read back gives the message the same
/// instrument codes and the sounding the same description.
class CsvOfEveryFormat : public ProductRun, public testing::WithParamInterface<test::Format> {};

TEST_P(CsvOfEveryFormat, IsReadBackWithTheCodesAndDescriptionOfTheFirstRun)
{
    const test::Format& format = GetParam();
    const test::TempDir dir;
    const std::string input = format.print(test::flightFor(format, {.burstHeight = 3000, .rate = 2}));
    readBack(ProductFormat::Csv, input, dir.write("sonde" + std::string(format.extension), input));

    std::set<std::string> names;
    for (const std::string_view line :
         splitWords(std::string_view(product).substr(0, product.find("\nFields,")), "\n")) {
        const std::string name = lowered(line.substr(0, line.find(',')));
        EXPECT_TRUE(names.insert(name).second) << "a second line " << line;
    }

    const SndMetaData was = first.getSndMetaData(true);
    const SndMetaData is = reread.getSndMetaData(true);
    constexpr std::pair<const char*, std::string SndMetaData::*> described[] = {
        {"sonde type", &SndMetaData::WMOsondeType},  {"radiation correction", &SndMetaData::WMOradCorrection},
        {"tracking", &SndMetaData::WMOtrackingType}, {"equipment", &SndMetaData::WMOequipType},
        {"sonde id", &SndMetaData::sondeId},         {"sonde model", &SndMetaData::sondeModel},
        {"project", &SndMetaData::project},          {"flight", &SndMetaData::flight},
        {"platform id", &SndMetaData::platformId},   {"platform type", &SndMetaData::platformType},
        {"operator", &SndMetaData::sysOperator},
    };
    for (const auto& [what, text] : described)
        EXPECT_EQ(is.*text, was.*text) << what;
    const std::string codes = groupAfter(first, "31313", "31313");
    EXPECT_THAT(codes, testing::Not(testing::HasSubstr("/")));
    EXPECT_EQ(groupAfter(reread, "31313", "31313"), codes);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CsvOfEveryFormat,
                         testing::ValuesIn(test::formats().begin(), test::formats().end()),
                         [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(OwnProducts, ReadBack,
                         testing::Values(ProductFormat::JOV, ProductFormat::FRD, ProductFormat::Csv),
                         [](const auto& test) { return std::string(extensionOf(test.param).substr(1)); });

} // namespace
} // namespace veyra
