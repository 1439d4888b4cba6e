#include "core/readers/VykFile.h"

#include "core/met/Thermo.h"
#include "core/readers/HeaderValues.h"
#include "core/readers/NetCdfAccess.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <ncException.h>
#include <ncFile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace veyra {

namespace {

using enum Quantity;

struct Variable {
    const char* name;
    Quantity quantity;
};

constexpr Variable profileVariables[] = {
    {"Pressure", Pres},   {"Temperature", Tdry},   {"Humidity", Rh0}, {"WindDirection", Wdir},
    {"WindSpeed", Wspd},  {"GpsDzDt", Dz},         {"Latitude", Lat}, {"Longitude", Lon},
    {"GeoAltitude", Alt}, {"GpsAltitude", GpsAlt}, {"GpsSats", Sats}, {"GpsSpeedAcc", We},
};

// Of two for one quantity, the first that has a value holds, and one that is a finite number before one
// that is not.
constexpr Variable aircraftVariables[] = {
    {"StaticPressure", Pres},
    {"AmbientTemperature", Tdry},
    {"WindSpeed", Wspd},
    {"WindDirection", Wdir},
    {"Latitude", Lat},
    {"Longitude", Lon},
    {"GeopotentialAltitude", Alt},
    {"GpsMeanSeaLevel", GpsAlt},
    {"Wgs84Altitude", GpsAlt},
    {"DewPoint", Dp},
};

constexpr double maxLaunchObsAge = 3; // s

bool inCalendar(double unixTime)
{
    return std::abs(unixTime - static_cast<double>(wholeUnixTime(unixTime))) < 1;
}

struct TimeUnit {
    std::string_view name;
    double seconds;
};

/// As the conventions of netCDF name them.
constexpr TimeUnit timeUnits[] = {
    {"milliseconds", 0.001},
    {"millisecond", 0.001},
    {"msec", 0.001},
    {"ms", 0.001},
    {"seconds", 1},
    {"second", 1},
    {"secs", 1},
    {"sec", 1},
    {"s", 1},
    {"minutes", 60},
    {"minute", 60},
    {"min", 60},
    {"hours", 3600},
    {"hour", 3600},
    {"hrs", 3600},
    {"hr", 3600},
    {"h", 3600},
    {"days", 86400},
    {"day", 86400},
    {"d", 86400},
};

/// The seconds of a unit and the time (seconds since 1970) that "milliseconds since 2020-02-03 12:30:05.25"
/// counts from. The time may be a date alone, of midnight, and may end in its zone.
std::optional<std::pair<double, double>> timeBase(std::string_view units)
{
    const std::size_t since = lowered(units).find(" since ");
    if (since == std::string_view::npos)
        return std::nullopt;
    const std::string unit = lowered(trimmed(units.substr(0, since), whiteSpace));
    const auto known = std::ranges::find(timeUnits, unit, &TimeUnit::name);
    const std::string_view base = trimmed(units.substr(since + 7), whiteSpace);
    TimeReading reading = readDateAndTime(base);
    if (!reading.time && base.find_first_of(" Tt") == std::string_view::npos)
        reading = readDate(base);
    if (known == std::end(timeUnits) || !reading.time || !fieldsInRange(reading.time->fields))
        return std::nullopt;
    return std::pair(known->seconds, reading.time->unixTime());
}

/// A few bytes of a file can declare any number of records, and no more are read than any input may hold.
std::size_t recordCount(const netCDF::NcGroup& group)
{
    const std::size_t count = dimensionSize(group, "SampleTime");
    if (count > mostRecords)
        throw std::length_error(
            stringFormat("The %s group has %zu records, more than the %zu that a VYK file may hold.",
                         group.getName().c_str(), count, mostRecords));
    return count;
}

/// The indices of a longest strictly increasing subsequence; of several, the one with the earliest records.
/// What is no time of the calendar is never part of it.
std::vector<std::size_t> longestIncreasing(const std::vector<double>& times)
{
    std::vector<std::size_t> lengthFrom(times.size(), 0);
    std::vector<double> latestStart; // [k]: the latest time at which a subsequence of k + 1 can begin
    for (std::size_t i = times.size(); i-- > 0;) {
        if (!inCalendar(times[i]))
            continue;
        const auto place = std::ranges::lower_bound(latestStart, times[i], std::greater());
        lengthFrom[i] = static_cast<std::size_t>(place - latestStart.begin()) + 1;
        if (place == latestStart.end())
            latestStart.push_back(times[i]);
        else
            *place = times[i];
    }

    std::vector<std::size_t> kept;
    for (std::size_t i = 0; kept.size() < latestStart.size(); ++i) {
        if (lengthFrom[i] == latestStart.size() - kept.size() &&
            (kept.empty() || times[i] > times[kept.back()]))
            kept.push_back(i);
    }
    return kept;
}

/// The last record at or before launch, else the first after it; nothing when that is too far off.
std::optional<std::size_t> launchObservation(const std::vector<double>& times, double launchTime)
{
    std::optional<std::size_t> before;
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i] <= launchTime && (!before || times[i] >= times[*before]))
            before = i;
        else if (times[i] > launchTime && !after)
            after = i;
    }
    const std::optional<std::size_t> chosen = before ? before : after;
    return chosen && std::abs(times[*chosen] - launchTime) <= maxLaunchObsAge ? chosen : std::nullopt;
}

} // namespace

struct VykFile::Profile {
    const netCDF::NcGroup& group;
    std::vector<double> times;     ///< of every record, in seconds since 1970
    std::vector<std::size_t> kept; ///< the records that are in sequence

    /// The times of the kept records whose value passes the test.
    template <typename Test>
    [[nodiscard]] std::vector<double> timesWhere(const std::vector<double>& values, Test test) const
    {
        std::vector<double> result;
        for (const std::size_t record : kept) {
            if (test(values[record]))
                result.push_back(times[record]);
        }
        return result;
    }
};

VykFile::VykFile(std::string name, ConfigSet& config) : SoundingFile(std::move(name), {}, config)
{
    valid();
    _soundingType = SoundingType::Kortu;
    _ascending = false;
    _flights = Flights::DescentsOnly;
    _kortuWindRate = 4;
    setGpsSondeCodes("96");

    try {
        read(netCDF::NcFile(_fileName, netCDF::NcFile::read));
    } catch (const netCDF::exceptions::NcNotNCF&) {
        fail("- File extension is .nc but data is not in netCDF format.\n");
    } catch (const std::exception& error) {
        // The library adds a line that names its own source file.
        fail("- " + std::string(splitOnce(error.what(), '\n').first) + "\n");
    }
}

void VykFile::read(const netCDF::NcGroup& file)
{
    if (textAttribute(file, "File-Type") == "engineering file") {
        fail("- This is an VYK per-flight engineering file, which does not contain sonde data. "
             "Veyra will only read VYK sonde files.\n");
        return;
    }
    if (!textAttribute(file, "VeyraVersion").empty()) {
        fail("- This is an Veyra output file, which has already had QC applied. "
             "Veyra will not read in its own output files.\n");
        return;
    }
    const netCDF::NcGroup profile = file.getGroup("Profile");
    if (profile.isNull()) {
        fail("- No sonde data (Profile group) found in file.\n");
        return;
    }

    readSondeData(file, profile);
    readAircraftData(file.getGroup("ACData"));
    readMetadata(file);
    minisondeCheck();
}

void VykFile::readSondeData(const netCDF::NcGroup& file, const netCDF::NcGroup& group)
{
    const std::size_t count = recordCount(group);
    if (count == 0) {
        fail(noDataError);
        return;
    }
    std::optional<std::vector<double>> times = parseTimes(group, count);
    if (!times) {
        notValid();
        return;
    }

    _recordNaming = profileNaming(group.getName());
    const std::size_t own = keepOwnRecords(group, *times);
    const std::vector<double> ownTimes(times->begin(), times->begin() + static_cast<std::ptrdiff_t>(own));
    const Profile profile{group, *times, checkIncreasingTimes(ownTimes, group.getName())};
    _recordNumbers.reserve(profile.kept.size());
    for (const std::size_t record : profile.kept) {
        rawSeries(Time).appendValue(profile.times[record], profile.times[record]);
        _recordNumbers.push_back(static_cast<int>(record));
    }
    for (const Variable& variable : profileVariables)
        readSeries(profile, variable.name, variable.quantity);
    readErrorFlags(profile, textAttribute(file, "SerialNumber"));
    startAtLaunch(textAttribute(file, "DropLaunchDetect"));
}

std::optional<std::vector<double>> VykFile::parseTimes(const netCDF::NcGroup& group, std::size_t count)
{
    std::optional<std::vector<double>> times = readNumbers(group, "SampleTime", count);
    if (!times) {
        warn("- No time data found in " + group.getName() + " group.\n");
        return std::nullopt;
    }

    const std::string units = textAttribute(group, "SampleTime", "units");
    if (trimmed(units, whiteSpace).empty()) {
        warn("- No base time attribute for time variable.\n");
        return std::nullopt;
    }
    const std::optional<std::pair<double, double>> base = timeBase(units);
    if (!base) {
        warn("- The units \"" + printable(units) + "\" of the SampleTime variable of the " + group.getName() +
             " group are no unit of time since a date and time.\n");
        return std::nullopt;
    }
    for (double& time : *times)
        time = time * base->first + base->second;
    return times;
}

std::size_t VykFile::keepOwnRecords(const netCDF::NcGroup& group, std::vector<double>& times)
{
    std::vector<TrackPoint> track(times.size());
    std::vector<int> indices(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        track[i].time = inCalendar(times[i]) ? times[i] : missingValue;
        indices[i] = static_cast<int>(i);
    }
    const struct {
        const char* name;
        double TrackPoint::*value;
    } tracked[] = {
        {"Pressure", &TrackPoint::pressure},  {"Temperature", &TrackPoint::temperature},
        {"GeoAltitude", &TrackPoint::height}, {"GpsAltitude", &TrackPoint::height},
        {"Latitude", &TrackPoint::lat},       {"Longitude", &TrackPoint::lon},
    };
    for (const auto& [name, value] : tracked) {
        const auto values = readValues(group, name, times.size());
        for (std::size_t i = 0; values && i < times.size(); ++i) {
            if (!isMissing((*values)[i])) // the GPS altitude before the altitude
                track[i].*value = (*values)[i];
        }
    }
    const std::optional<std::size_t> start = leaveOutOtherFlight(track, indices);
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!isMissing(track[i].time))
            times[i] = track[i].time;
    }
    return start.value_or(times.size());
}

std::vector<std::size_t> VykFile::checkIncreasingTimes(const std::vector<double>& times,
                                                       const std::string& group)
{
    std::vector<std::size_t> kept = longestIncreasing(times);
    if (const std::size_t removed = times.size() - kept.size(); removed > 0) {
        warnLeftOut(times, kept, group);
        _summaryInfo.push_back(
            stringFormat("%zu out-of-sequence time values in file were removed.", removed));
    }
    return kept;
}

SoundingFile::RecordNaming VykFile::profileNaming(const std::string& group)
{
    return {.one = "Record ", .many = "Records ", .where = " of the " + group + " group, counting from 0,"};
}

void VykFile::warnLeftOut(const std::vector<double>& times, const std::vector<std::size_t>& kept,
                          const std::string& group)
{
    std::vector<double> keptTimes;
    keptTimes.reserve(kept.size());
    for (const std::size_t record : kept)
        keptTimes.push_back(times[record]);

    LeftOut leftOut;
    for (std::size_t record = 0, next = 0; record < times.size(); ++record) {
        if (next < kept.size() && kept[next] == record) {
            ++next;
            continue;
        }
        const int index = static_cast<int>(record);
        const auto same = std::ranges::lower_bound(keptTimes, times[record]);
        const bool repeats = same != keptTimes.end() && *same == times[record] &&
                             kept[static_cast<std::size_t>(same - keptTimes.begin())] < record;
        if (!inCalendar(times[record]))
            leftOut.untimed.push_back(index);
        else if (repeats)
            leftOut.repeated.push_back(index);
        else
            leftOut.outOfSequence.push_back(index);
    }
    SoundingFile::warnLeftOut(leftOut, profileNaming(group));
}

void VykFile::readSeries(const Profile& profile, const std::string& name, Quantity quantity)
{
    const auto values = readValues(profile.group, name, profile.times.size());
    if (!values) {
        warn("- Variable " + name + " not found in file.\n");
        return;
    }
    rawSeries(quantity).reserve(profile.kept.size());
    for (const std::size_t record : profile.kept) {
        if (!isMissing((*values)[record]))
            rawSeries(quantity).appendValue((*values)[record], profile.times[record]);
    }
}

std::vector<double> VykFile::readChecksum(const Profile& profile, const std::string& name)
{
    const auto flags = readNumbers(profile.group, name, profile.times.size());
    if (!flags) {
        warn("- Checksum " + name + " not found in file, so will not be applied.\n");
        return {};
    }
    return profile.timesWhere(*flags, [](double flag) { return flag == 0; });
}

std::vector<double> VykFile::readSondeId(const Profile& profile, std::string_view serialNumber)
{
    const std::optional<int> serial = leadingInt(serialNumber);
    const auto ids = serial ? readValues(profile.group, "SondeId", profile.times.size()) : std::nullopt;
    if (!ids)
        return {};
    return profile.timesWhere(*ids, [&](double id) { return !isMissing(id) && id != *serial; });
}

void VykFile::applyAttribute(const std::vector<double>& times, std::initializer_list<Quantity> quantities,
                             Value::AttributeType attribute)
{
    for (const Quantity quantity : quantities) {
        Series& samples = rawSeries(quantity);
        for (int i = 0; i < samples.length(); ++i) {
            if (std::ranges::binary_search(times, samples.time(i)))
                samples.setAttribute(i, attribute);
        }
    }
}

void VykFile::readErrorFlags(const Profile& profile, std::string_view serialNumber)
{
    _errorTimes.gps = readChecksum(profile, "WindsCRC");
    _errorTimes.ptu = readChecksum(profile, "MetCRC");
    _errorTimes.lla = readChecksum(profile, "LlaCRC");
    _errorTimes.wrongId = readSondeId(profile, serialNumber);

    applyAttribute(_errorTimes.gps, {Wdir, Wspd, Dz, GpsAlt, Sats, We}, Value::GPS);
    applyAttribute(_errorTimes.ptu, {Pres, Tdry, Rh0}, Value::PTU);
    applyAttribute(_errorTimes.lla, {Lat, Lon}, Value::GPS);
    applyAttribute(_errorTimes.wrongId,
                   {Pres, Tdry, Rh0, Wdir, Wspd, Dz, Lon, Lat, GpsAlt, Alt, Sats, We, Time},
                   Value::BadSondeId);
}

void VykFile::startAtLaunch(std::string_view launchDetect)
{
    std::optional<double> stated;
    if (!trimmed(launchDetect, whiteSpace).empty()) {
        const TimeReading reading = readDateAndTime(launchDetect);
        if (!reading.time)
            warn("- DropLaunchDetect \"" + printable(launchDetect) + "\" " + reading.fault +
                 ": the file is read as one that states no launch time.\n");
        else if (!acceptLaunchDate(reading.time->fields))
            return;
        else
            stated = reading.time->unixTime();
    }
    if (stated && !inCalendar(*stated)) {
        fail(invalidLaunchError);
        return;
    }
    _launchTime = stated.value_or(missingValue);
    if (!setLaunchTime(stated.has_value()))
        return;

    removeEarlyData();
    toElapsedTime();
    if (dataPoints() < 1)
        fail(noDataError);
}

void VykFile::readAircraftData(const netCDF::NcGroup& group)
{
    const std::size_t count = recordCount(group);
    if (count == 0) {
        warn("- No aircraft data available in file for launch observation.\n");
        return;
    }
    const std::optional<std::vector<double>> times = parseTimes(group, count);
    const std::optional<std::size_t> record = times ? launchObservation(*times, _launchTime) : std::nullopt;
    if (!record)
        return;

    _unixLaunchObsTime = wholeUnixTime((*times)[*record]);
    for (const Variable& variable : aircraftVariables) {
        const auto values = readValues(group, variable.name, count, NonFinite::Kept);
        double& launch = _launch[variable.quantity];
        if (values && (isMissing(launch) || (!std::isfinite(launch) && std::isfinite((*values)[*record]))))
            launch = (*values)[*record];
    }
    if (!isMissing(_launch[Dp]) && !isMissing(_launch[Tdry]) && !isMissing(_launch[Pres])) {
        const double humidity = rh(_launch[Tdry], _launch[Dp]);
        _launch[Rh0] = std::isfinite(humidity) ? humidity : missingValue;
    }
}

void VykFile::readMetadata(const netCDF::NcGroup& file)
{
    _platformType = textAttribute(file, "DropPlatform");
    _platformId = textAttribute(file, "DropTailNumber");
    _project = textAttribute(file, "DropProject");
    _flight = textAttribute(file, "DropMission");
    _sysOperator = textAttribute(file, "DropOperator");
    _comments = textAttribute(file, "OperatorComments");
    _sondeId = textAttribute(file, "SerialNumber");
    _sondeModel = textAttribute(file, "FactoryProductCode");
    _thermoSensor = textAttribute(file, "PtuSensorPartNumber");
    _dataType = "VYK SOUNDING DATA, Channel " + textAttribute(file, "ChannelNumber");
    _description = _sondeId + " " + _project + "," + _flight + " " + _platformType + "," + _platformId;

    if (isRD41())
        _wmo.sondeType = "193";
    else if (isQTV58())
        _wmo.sondeType = "191";

    _summaryInfo.insert(_summaryInfo.end(), {"Sonde model: " + _sondeModel, "Thermo sensor: " + _thermoSensor,
                                             "Data type: " + _dataType, "Operator: " + _sysOperator});
}

} // namespace veyra
