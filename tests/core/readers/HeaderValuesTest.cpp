#include "core/readers/HeaderValues.h"

#include "Reading.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"

#include <algorithm>

// The values of a file's header are held to the rule of its rows: a value is read whole, or it is missing and
// named, or the file is refused with a reason that names it. One table over the launch values and the launch
// times of the headers of every text format, by every kind of damage; its oracle is the undamaged twin.
namespace veyra::test {
namespace {

using enum Quantity;

Flight shortFlight(const Format& format)
{
    return format.holdsDrops ? drop({.startHeight = 300}) : ascent({.burstHeight = 300});
}

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (const std::string_view line : splitWords(text, "\n"))
        lines.emplace_back(line);
    return lines;
}

/// The remarks of the file that the twin's are not.
std::vector<std::string> newRemarks(const SoundingFile& file, const SoundingFile& twin)
{
    std::vector<std::string> remarks = linesOf(file.getErrorMsg());
    for (const std::string& remark : linesOf(twin.getErrorMsg()))
        if (const auto same = std::ranges::find(remarks, remark); same != remarks.end())
            remarks.erase(same);
    return remarks;
}

void expectSameRecords(const SoundingFile& file, const SoundingFile& twin)
{
    for (std::size_t quantity = 0; quantity < quantityCount; ++quantity)
        EXPECT_TRUE(std::ranges::equal(file.series(static_cast<Quantity>(quantity)),
                                       twin.series(static_cast<Quantity>(quantity))))
            << "quantity " << quantity;
}

/// A launch value in a line of the header, after its label, as the format's printer writes it.
struct HeaderField {
    std::string_view format;
    std::string_view label;
    Quantity quantity;
};

const HeaderField headerFields[] = {
    {"Csv", "\nPressure,", Pres},
    {"Csv", "\nTemperature,", Tdry},
    {"Csv", "\nRH,", Rh0},
    {"Csv", "\nSpeed,", Wspd},
    {"Csv", "\nDirection,", Wdir},
    {"Csv", "\nLatitude,", Lat},
    {"Csv", "\nLongitude,", Lon},
    {"Csv", "\nAltitude,", Alt},
    {"Csv", "\nGPSAltitude,", GpsAlt},
    {"Mw41", "Release point latitude\t", Lat},
    {"Mw41", "Release point longitude\t", Lon},
    {"Mw41", "Release point height from sea level\t", Alt},
    {"Mw41", "Surface pressure\t", Pres},
    {"Mw41", "Surface temperature\t", Tdry},
    {"Mw41", "Surface relative humidity\t", Rh0},
    {"Mw41", "Surface wind speed\t", Wspd},
    {"Mw41", "Surface wind direction\t", Wdir},
    {"Frd", "Lat: ", Lat},
    {"Frd", "TA: ", Tdry},
    {"Frd", "PS: ", Pres},
    {"Frd", "WD: ", Wdir},
    {"Frd", "Lon: ", Lon},
    {"Frd", "GA: ", GpsAlt},
    {"Frd", "WS: ", Wspd},
    {"Frd", "RH: ", Rh0},
};

struct NumberDamage {
    std::string_view name;
    std::string (*damage)(std::string_view number);
};

const NumberDamage numberDamages[] = {
    {"a decimal comma",
     [](std::string_view n) { return contains(n, ".") ? replaceAll(n, ".", ",") : std::string(n) + ",5"; }},
    {"a letter", [](std::string_view n) { return std::string(n).insert(n.size() / 2, "x"); }},
    {"a unit of its own", [](std::string_view n) { return std::string(n) + "K"; }},
    {"blank", [](std::string_view) { return std::string(); }},
};

/// Where the number after the label begins, and how long it is.
std::pair<std::size_t, std::size_t> numberAfter(std::string_view text, std::string_view label)
{
    const std::size_t start = text.find_first_not_of(' ', text.find(label) + label.size());
    const std::size_t end = text.find_first_of(" ,\t\n", start);
    return {start, end - start};
}

class DamagedHeaderValue : public Reading, public testing::WithParamInterface<HeaderField> {};

/// The launch value is missing and named; every other value is the twin's.
TEST_P(DamagedHeaderValue, IsMissingAndNamed)
{
    const HeaderField& field = GetParam();
    const Format& format = test::format(field.format);
    const std::string text = format.print(shortFlight(format));
    const auto twin = read(text);
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    const auto [start, length] = numberAfter(text, field.label);
    for (const NumberDamage& damage : numberDamages) {
        // In CSV a blank value is the form of a missing one.
        if (format.name == "Csv" && damage.name == "blank")
            continue;
        const std::string damaged = damage.damage(text.substr(start, length));
        SCOPED_TRACE(std::string(damage.name) + ": " + damaged);
        const auto file = read(std::string(text).replace(start, length, damaged));
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        expectSameRecords(*file, *twin);
        for (std::size_t quantity = 0; quantity < quantityCount; ++quantity) {
            const auto q = static_cast<Quantity>(quantity);
            // For a drop, FRD's GA is the launch altitude, when the sonde sent no GPS altitude.
            const bool damagedValue =
                q == field.quantity || (format.name == "Frd" && field.quantity == GpsAlt && q == Alt);
            if (damagedValue)
                EXPECT_EQ(file->usableLaunchValue(q), missingValue) << quantity;
            else
                EXPECT_EQ(file->usableLaunchValue(q), twin->usableLaunchValue(q)) << quantity;
        }
        const std::vector<std::string> remarks = newRemarks(*file, *twin);
        ASSERT_EQ(remarks.size(), 1U) << file->getErrorMsg();
        EXPECT_TRUE(remarks[0].starts_with("- The launch ") || remarks[0].starts_with("- Line "))
            << remarks[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedHeaderValue, testing::ValuesIn(headerFields), [](const auto& param) {
    std::string name = std::string(param.param.format) + "_" + std::string(param.param.label);
    std::erase_if(name, [](char c) { return !isAlnum(c) && c != '_'; });
    return name;
});

/// The header's other numbers, each in the line that the format's printer writes: one that is not wholly a
/// number is taken as the value of a file without the line, and named.
TEST_F(Reading, OtherHeaderNumbersAreReadWholeOrNamed)
{
    const struct {
        std::string_view format;
        std::string_view written;
        std::string_view damaged;
        std::string_view without;
        std::string_view remark;
    } cases[] = {
        {"Zorbe", "(mb):  -0.1", "(mb):  -0,1", "ZORBE-T01 COM Sonde Dynamic Errors  (mb):  -0.1\n",
         "- The sonde dynamic error \"-0,1\" is not a number, and is taken as 0.0 hPa.\n"},
        {"Kortu", "NUMBER: 1.6", "NUMBER: 1.6x", "", "- The format version \"1.6x\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        const Format& format = test::format(c.format);
        const std::string text = format.print(shortFlight(format));
        ASSERT_TRUE(contains(text, c.written));
        const auto file = read(replaceAll(text, c.written, c.damaged));
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr(c.remark));
        if (!c.without.empty()) {
            const auto twin = read(replaceAll(text, c.without, ""));
            expectSameRecords(*file, *twin);
            EXPECT_EQ(newRemarks(*file, *twin).size(), 1U);
        }
    }
}

/// A launch time as the format's printer writes it, and a text put in its place.
struct LaunchTimeForm {
    std::string_view format;
    std::string_view written;
    std::string_view form;
    /// s that the form puts the launch after the written one; missing where the file must be refused.
    double later = 0;
};

// The flights are launched at 2024-09-12 17:42:10 UTC.
const LaunchTimeForm launchTimeForms[] = {
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12 17:42:10"},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T17:42", -10},
    {"Mw41", "2024-09-12T17:42:10", "12.09.2024 17:42:10"},
    {"Mw41", "2024-09-12T17:42:10", "20240912T174210"},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T19:42:10+02:00"},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T13:42:10-0400"},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T17:42:10Z"},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T17:42:10.50", 0.5},
    {"Mw41", "2024-09-12T17:42:10", "24-09-12T17:42:10", missingValue},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T17:42:1O", missingValue},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12T17:42:10 CEST", missingValue},
    {"Mw41", "2024-09-12T17:42:10", "2024-09-12", missingValue},
    {"Mw41", "2024-09-12T17:42:10", "", missingValue},
    {"Csv", "Year,2024", "Year,24", missingValue},
    {"Csv", "Second,10", "Second,1O", missingValue},
    {"Csv", "Second,10", "Second,10.5", missingValue},
    {"Csv", "Second,10", "Second,10,5", missingValue},
    {"Dresk", "2024, 09, 12, 17:42:10", "2024, 09, 12, 17:42:1O", missingValue},
    {"Dresk", "2024, 09, 12, 17:42:10", "2024, 09, 12, 17:42:10x", missingValue},
    {"Thorv", "2024, 09, 12, 17:42:10", "2024, 9, 12, 17:42:10"},
    {"Thorv", "2024, 09, 12, 17:42:10", "24, 09, 12, 17:42:10", missingValue},
    {"Dresk", "2024, 09, 12, 17:42:10", "2024, 09, 12, 17:42", -10},
    {"Jov", "2024, 09, 12, 17:42:10", "2024, 09, 12, 17;42:10", missingValue},
    {"Frd", "Time: 174210", "Time: 17421O", missingValue},
    {"Frd", "Time: 174210", "Time: 1742100", missingValue},
    {"Kortu", "LAU 241530117 240912 174210.00", "LAU 241530117 240912 174210.0x", missingValue},
    {"Nilp", "LAU 241530117 240912 174210.00", "LAU 241530117 240912 174210.0x", missingValue},
    {"Nilp", "LAU 241530117 240912 174210.00", "LAU 241530117 2409121 174210.00", missingValue},
    {"Zorbe", "LAU 241530117 240912 174210.00", "LAU 241530117 240912 17421O.00", missingValue},
};

class LaunchTimeIn : public Reading, public testing::WithParamInterface<LaunchTimeForm> {};

/// Every form that the format's files use gives the twin's launch, with its offset from UTC taken off;
/// anything else refuses the file with a reason.
TEST_P(LaunchTimeIn, IsReadWholeOrRefused)
{
    const LaunchTimeForm& form = GetParam();
    const Format& format = test::format(form.format);
    const std::string text = format.print(shortFlight(format));
    const auto twin = read(text);
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    ASSERT_TRUE(contains(text, form.written)) << form.written;
    const auto file = read(replaceAll(text, form.written, form.form));
    if (isMissing(form.later)) {
        EXPECT_FALSE(file->isValid());
        EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr("- Launch date or time is invalid"));
        return;
    }
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_DOUBLE_EQ(file->launchTime(), twin->launchTime() + form.later);
    EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
    if (form.later == 0)
        expectSameRecords(*file, *twin);
}

INSTANTIATE_TEST_SUITE_P(Readers, LaunchTimeIn, testing::ValuesIn(launchTimeForms), [](const auto& param) {
    std::string name = std::string(param.param.format) + "_" + std::string(param.param.form);
    std::ranges::replace_if(
        name, [](char c) { return !isAlnum(c); }, '_');
    return name + "_" + std::to_string(param.index);
});

/// Without the lines of its launch position, a file whose records hold positions takes the first record's,
/// and says so; everything else is the twin's.
TEST_F(Reading, LaunchPositionMissingFromTheHeaderIsTheFirstRecords)
{
    const std::pair<std::string_view, std::vector<std::string_view>> positionLines[] = {
        {"Csv", {"Latitude,", "Longitude,"}},
        {"Mw41", {"Release point latitude", "Release point longitude"}},
    };
    for (const auto& [name, labels] : positionLines) {
        SCOPED_TRACE(name);
        const Format& format = test::format(name);
        const Flight flight = shortFlight(format);
        const std::string text = format.print(flight);
        std::string without;
        for (const std::string_view line : splitFields(text, "\n"))
            if (std::ranges::none_of(labels, [&](std::string_view label) { return line.starts_with(label); }))
                without += std::string(line) + '\n';
        const auto twin = read(text);
        const auto file = read(without);
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        expectSameRecords(*file, *twin);
        EXPECT_NEAR(file->launchLat(), flight.records.front().lat, 1e-6);
        EXPECT_NEAR(file->launchLon(), flight.records.front().lon, 1e-6);
        const std::vector<std::string> remarks = newRemarks(*file, *twin);
        ASSERT_EQ(remarks.size(), 1U) << file->getErrorMsg();
        EXPECT_THAT(remarks[0],
                    testing::StartsWith("- The file gives no launch position: it is taken from the "
                                        "first record that has one"));
    }
}

/// Metadata written as "label,value" are the metadata of "label<tab>value".
TEST_F(Reading, Mw41MetadataMayBeSeparatedByCommas)
{
    const std::string text = printMw41(ascent({.burstHeight = 300}));
    const std::size_t tableStart = text.find("\n\n");
    const std::string commas = replaceAll(text.substr(0, tableStart), "\t", ",") + text.substr(tableStart);
    const auto twin = read(text);
    const auto file = read(commas);
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->launchTime(), twin->launchTime());
    EXPECT_EQ(launchValues(*file), launchValues(*twin));
    EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
    expectSameRecords(*file, *twin);
}

} // namespace
} // namespace veyra::test
