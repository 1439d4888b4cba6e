#include "core/readers/FRDFile.h"

#include "core/met/Wind.h"
#include "core/readers/HeaderValues.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

using enum Quantity;

constexpr TableFile::Keyword keywords[] = {
    {2, "DROPWINDSONDE"}, {4, "Aircraft"}, {12, "COMMENT"}, {15, "Lat"}, {16, "Lon"}, {17, "SID"}, {19, "IX"},
};

// WZ is the vertical wind of the air, not the sonde's fall: the fall rate is left to be found from the
// pressures.
constexpr TableFile::Column columns[] = {
    {2, Time}, {3, Pres},  {4, Tdry}, {5, Rh0},     {6, Alt},  {7, Wdir},
    {8, Wspd}, {11, Sats}, {12, W},   {13, GpsAlt}, {18, Lat}, {19, Lon},
};

constexpr std::size_t fieldCount = 19;
/// Of a row without its last two columns, LAT and LON, which some files leave out.
constexpr std::size_t positionlessFieldCount = 17;

struct LaunchField {
    std::size_t line;
    std::string_view label;
    Quantity quantity;
    /// The word after the value that makes it negative.
    std::string_view negativeSide = {};
};

constexpr LaunchField launchFields[] = {
    {15, "Lat:", Lat, "S"}, {15, "TA:", Tdry},   {15, "PS:", Pres}, {15, "WD:", Wdir},
    {16, "Lon:", Lon, "W"}, {16, "GA:", GpsAlt}, {16, "WS:", Wspd}, {17, "RH:", Rh0},
};

/// The label need not be a word of its own: a long sonde id runs into the one after it. A value that is not
/// wholly a number is missing and unreadable.
HeaderNumber launchValue(std::string_view line, const LaunchField& field)
{
    const std::string_view labelled = slice(line, line.rfind(field.label));
    std::string_view rest = slice(labelled, field.label.size());
    HeaderNumber number = readHeaderNumber(nextWord(rest));
    const bool negative = !field.negativeSide.empty() && nextWord(rest) == field.negativeSide;
    if (negative && !isMissing(number.value))
        number.value = -number.value;
    return number;
}

/// "Aircraft: type, id   Date: yymmdd   Time: hhmmss UTC"
TimeReading launchOf(std::string_view headerLine)
{
    const std::string_view aircraftAndDate = afterWords(headerLine, 1);
    const std::string_view date = slice(aircraftAndDate, aircraftAndDate.rfind("Date:"));
    return readCompactDateAndTime(wordAt(date, 2), wordAt(date, 4));
}

} // namespace

FRDFile::FRDFile(std::string fileName, Lines lines, ConfigSet& config)
    : TableFile(std::move(fileName), lines, config,
                {.keywords = keywords,
                 .columns = columns,
                 .launchLine = 4,
                 .readLaunch = launchOf,
                 .firstTime = -1,
                 .missingTime = 9999,
                 .fieldCount = fieldCount})
{
    _soundingType = SoundingType::Frd;
    _dataType = "NOAA FRD";
    _ascending = false;
    forcePassThrough("NOAA FRD files have already had QC applied and should not be reprocessed. "
                     "Setting QC mode to pass through.\n");
    if (!acceptLayout())
        return;
    if (!scanHeader()) {
        fail(invalidFileError);
        return;
    }
    if (rowsLackPositions())
        useFieldCount(positionlessFieldCount);
    if (!store(readRows(rows()))) {
        fail(invalidFileError);
        return;
    }
    noteDefaultCodes("FRD");
    // The format is made for drops, but an ascent written in it is no less an ascent.
    _statedDirection = "is an FRD file";
}

/// WD holds whole degrees, which can put a wind on the other side of a 5-degree step of the message. U and
/// V hold hundredths of a metre per second: where they agree with WD and WS, their direction is taken.
Record FRDFile::readRow(const RowFields& fields) const
{
    constexpr double leastSpeed = 1;            // m/s: slower, U and V tell the direction no better than WD
    constexpr double speedTolerance = 0.02;     // m/s, over the rounding of WS, U and V
    constexpr double directionTolerance = 0.51; // degrees: half the step of WD, and a little more

    Record record = TableFile::readRow(fields);
    const double u = valueOf(fields[9]);
    const double v = valueOf(fields[10]);
    // They are read for the direction alone, and one that is no number is named with it.
    if (readWord(fields[9]).unreadable() || readWord(fields[10]).unreadable())
        record.unreadable.set(static_cast<std::size_t>(Wdir));
    const double speed = record[Wspd];
    const double direction = record[Wdir];
    if (isMissing(u) || isMissing(v) || isMissing(speed) || isMissing(direction) || speed < leastSpeed)
        return record;
    const Wind wind = SpeedDir(u, v);
    const double turn = std::remainder(wind.direction - direction, 360);
    if (std::abs(wind.speed - speed) <= speedTolerance && std::abs(turn) <= directionTolerance)
        record[Wdir] = wind.direction;
    return record;
}

/// GA holds the launch altitude that the sounding starts from. For a drop it is the aircraft's GPS altitude
/// when there is one and the ordinary altitude otherwise: a sonde that sent no GPS altitude had none at
/// launch either. For an ascent it is the height of the launch point, which the message codes.
void FRDFile::followDirection()
{
    const std::vector<double> gpsAltitudes = sGpsalt().dataArray();
    if (descending() &&
        std::ranges::any_of(gpsAltitudes, [](double altitude) { return !isMissing(altitude); }))
        return;
    _launch[Quantity::Alt] = _launch[Quantity::GpsAlt];
    _launch[Quantity::GpsAlt] = missingValue;
}

/// A row that is cut short elsewhere would put its fields into other columns: only a file whose rows mostly
/// lack both columns is read without them.
bool FRDFile::rowsLackPositions() const
{
    const FieldLayout words = FieldLayout::separated(fieldCount);
    std::ptrdiff_t balance = 0;
    for (const Row& row : rows()) {
        const std::size_t count = RowFields(row.text, words).count();
        balance += count == positionlessFieldCount ? 1 : count == fieldCount ? -1 : 0;
    }
    return balance > 0;
}

bool FRDFile::scanHeader()
{
    if (!readLaunchTime())
        return false;

    const std::string_view aircraftAndDate = headerValue(4, 1);
    const std::size_t dateStart = aircraftAndDate.rfind("Date:");
    _sondeId = headerValue(2, 4);
    _platformType = itemAt(aircraftAndDate.substr(0, dateStart), ',', 1);
    _platformId = itemAt(aircraftAndDate.substr(0, dateStart), ',', 2);
    _description = _platformType + ", " + _platformId + ' ';

    constexpr std::string_view dryBiasNote = "; TDDryBiasCorrApplied";
    _comments = headerValue(12, 1);
    if (_comments.ends_with(dryBiasNote))
        _comments.resize(_comments.size() - dryBiasNote.size());

    for (const LaunchField& field : launchFields) {
        const HeaderNumber number = launchValue(headerLine(field.line), field);
        _launch[field.quantity] = number.value;
        _launch.unreadable[static_cast<std::size_t>(field.quantity)] = number.unreadable;
    }
    return true;
}

} // namespace veyra
