#include "core/products/DataFileSaveFRD.h"

#include "core/met/Thermo.h"
#include "core/products/ProductAttributes.h"
#include "core/products/TextFormat.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <cmath>

namespace veyra {

namespace {

// clang-format off
constexpr TextColumn columns[] = {
    //        quantity          width  decimals  missing
    {" ",     &Profile::time,   7,     2,        9999},
    {"  ",    &Profile::pres,   6,     1,        missingValue},
    {"   ",   &Profile::tdry,   7,     2,        missingValue},
    {"   ",   &Profile::rh,     6,     1,        missingValue},
    {"   ",   &Profile::alt,    5,     0,        missingValue},
    {"  ",    &Profile::wdir,   4,     0,        missingValue},
    {"  ",    &Profile::wspd,   7,     2,        missingValue},
    {"   ",   &Profile::u,      7,     2,        missingValue},
    {"   ",   &Profile::v,      7,     2,        missingValue},
    {"  ",    &Profile::sats,   4,     0,        missingValue},
    {"  ",    &Profile::w,      6,     1,        missingValue},
    {"   ",   &Profile::gpsAlt, 5,     0,        missingValue},
    {"     ", nullptr,          1,     0,        0}, // the flags FP, FT, FH and FW
    {"   ",   nullptr,          1,     0,        0},
    {"   ",   nullptr,          1,     0,        0},
    {"   ",   nullptr,          1,     0,        0},
    {"    ",  &Profile::lat,    8,     3,        missingValue},
    {"  ",    &Profile::lon,    8,     3,        missingValue},
};
// clang-format on

constexpr std::string_view columnHeadings =
    "IX      t (s)  P (mb)    T (C)    RH (%)  Z (m)   WD    WS (m/s)   U (m/s)   V (m/s)  NS  WZ (m/s) "
    "GPSz(m)   FP  FT  FH  FW    LAT (N)   LON (E)\n";

std::string rule(char sign)
{
    return " " + std::string(75, sign);
}

std::string fitWidth(std::string_view text, std::size_t width)
{
    return padRight(text.substr(0, width), width);
}

std::string launchDate(const SndMetaData& metadata)
{
    return stringFormat("%02d%02d%02d", metadata.year % 100, metadata.month, metadata.day);
}

std::string launchClock(const SndMetaData& metadata)
{
    return stringFormat("%02d%02d%02d", metadata.hour, metadata.min, metadata.sec);
}

std::string processingBlock(const SndMetaData& metadata, const EditorControl::Attributes& attributes)
{
    const auto offset = [&](const char* name) {
        return formatVal(leadingNumber(attributeText(attributes, name)).value_or(0), 5, 1);
    };
    return headerLines({
        rule('='),
        " DROPWINDSONDE PROCESSING RECORD                            Sonde: " + metadata.sondeId,
        " FRD file written by " + attributeText(attributes, "VeyraVersion") + ", " +
            attributeText(attributes, "ProcessingTime"),
        " Aircraft: " + fitWidth(platformText(metadata), 34) + "Date: " + launchDate(metadata) +
            "   Time: " + launchClock(metadata) + " UTC",
        rule('-'),
        " Bias corrections:  PR = " + offset("PresOffset") + " mb  TE = " + offset("TdryOffset") +
            " C  RH = " + offset("RHOffset") + " %  PRB =  0.0 mb",
        " Filters (LPF):     PTH = ",
        " Dyn RH correction = ",
        " Estimated PR used = ",
        " Dyn T correction  = ",
        rule('-'),
        " COMMENT: " + metadata.comments + dryBiasNote(attributes),
        rule('='),
        "",
    });
}

/// GA: for a drop the aircraft's altitude, by GPS where it is known; for an ascent the height of its launch
/// point, which the message of the file read back codes.
double launchAltitude(const SndMetaData& metadata)
{
    return metadata.ascending ? metadata.launchAlt.usableValue() : bestLaunchAltitude(metadata);
}

std::string launchBlock(const SndMetaData& metadata)
{
    const auto coordinate = [](double angle, const char* negative, const char* positive) {
        return isPresent(angle) ? formatVal(std::abs(angle), 6, 2) + (angle < 0 ? negative : positive)
                                : "-999.0  ";
    };
    const double tdry = metadata.launchTdry.usableValue();
    const double humidity = metadata.launchRH.usableValue();
    const double dewPoint = isPresent(tdry) && isPresent(humidity) ? dewPt(tdry, humidity) : missingValue;
    return headerLines({
        rule('='),
        " Date: " + launchDate(metadata) + "   Lat: " +
            coordinate(metadata.launchLat.usableValue(), " S", " N") + "   TA: " + formatVal(tdry, 6, 1) +
            " C   PS: " + formatVal(metadata.launchPres.usableValue(), 6, 1) +
            " mb   WD: " + formatVal(metadata.launchWdir.usableValue(), 5, 0) + " deg",
        " Time: " + launchClock(metadata) +
            "   Lon: " + coordinate(metadata.launchLon.usableValue(), " W", " E") +
            "   TD: " + formatVal(dewPoint, 6, 1) + " C   GA: " + formatVal(launchAltitude(metadata), 6, 0) +
            " m    WS: " + formatVal(metadata.launchWspd.usableValue(), 5, 1) + " m/s",
        " SID:  " + fitWidth(metadata.sondeId, 25) + "RH: " + formatVal(humidity, 6, 1) + " %   Navaid:   GP",
        rule('='),
        "",
    });
}

} // namespace

DataFileSaveFRD::DataFileSaveFRD(std::string path, std::ostream& out, const Profile& profile,
                                 const EditorControl& control)
    : DataFileSave(std::move(path))
{
    const SndMetaData metadata = control.getSndMetaData(true);
    std::string text = processingBlock(metadata, control.attributes(true, false)) + launchBlock(metadata);
    text += columnHeadings;
    const PrintedTable table(profile);
    for (std::size_t row = 1; row < profile.nRows(); ++row) {
        const std::string index = std::to_string(row);
        text.append(slice("0000", index.size())).append(index);
        appendRow(text, columns, table, row);
        text += '\n';
        deliverSome(out, text);
    }
    deliver(out, text);
}

} // namespace veyra
