#include "core/util/Numbers.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"
#include "support/flight/Printing.h"

#include <ncDim.h>
#include <ncDouble.h>
#include <ncFile.h>
#include <ncInt.h>
#include <ncUint.h>
#include <ncVar.h>

#include <cmath>
#include <functional>

namespace veyra::test {

namespace {

struct Variable {
    const char* name;
    double Record::*quantity;
};

constexpr Variable profileVariables[] = {
    {"Pressure", &Record::pres},      {"Temperature", &Record::tdry}, {"Humidity", &Record::rh},
    {"WindDirection", &Record::wdir}, {"WindSpeed", &Record::wspd},   {"GpsDzDt", &Record::dz},
    {"Latitude", &Record::lat},       {"Longitude", &Record::lon},    {"GeoAltitude", &Record::alt},
    {"GpsAltitude", &Record::gpsAlt}, {"GpsSats", &Record::sats},     {"GpsSpeedAcc", &Record::windError},
};

constexpr Variable aircraftVariables[] = {
    {"StaticPressure", &Record::pres},
    {"AmbientTemperature", &Record::tdry},
    {"WindSpeed", &Record::wspd},
    {"WindDirection", &Record::wdir},
    {"Latitude", &Record::lat},
    {"Longitude", &Record::lon},
    {"GeopotentialAltitude", &Record::alt},
    {"GpsMeanSeaLevel", &Record::gpsAlt},
    {"Wgs84Altitude", &Record::gpsAlt},
};

/// A group of a VYK file, whose variables have an element for each record.
class Group {
public:
    static constexpr int sentinel = -9999;

    Group(const netCDF::NcFile& file, const std::string& name, const Flight& flight,
          std::vector<Record> records)
        : _records(std::move(records)), _group(file.addGroup(name)),
          _dimension(_group.addDim("SampleTime", _records.size()))
    {
        add("SampleTime", netCDF::ncDouble, [](const Record& record) {
            return std::round(record.time * 1000);
        }).putAtt("units", formatUtc("milliseconds since %Y-%m-%d %H:%M:%S", flight.launchUnixTime()));
    }

    void addValues(const std::string& name, const netCDF::NcType& type,
                   const std::function<double(const Record&)>& valueOf) const
    {
        const auto stored = [&](const Record& record) {
            const double value = valueOf(record);
            return isMissing(value) ? sentinel : value;
        };
        add(name, type, stored).putAtt("Missing_Value", type, type == netCDF::ncUint ? 255 : sentinel);
    }

    void addValues(std::span<const Variable> variables) const
    {
        for (const Variable& variable : variables)
            addValues(variable.name, netCDF::ncDouble, variable.quantity);
    }

private:
    netCDF::NcVar add(const std::string& name, const netCDF::NcType& type,
                      const std::function<double(const Record&)>& valueOf) const
    {
        std::vector<double> values;
        for (const Record& record : _records)
            values.push_back(valueOf(record));
        const netCDF::NcVar variable = _group.addVar(name, type, _dimension);
        variable.putVar({0}, {values.size()}, values.data());
        return variable;
    }

    std::vector<Record> _records;
    netCDF::NcGroup _group;
    netCDF::NcDim _dimension;
};

void writeVyk(const std::string& path, const Flight& flight)
{
    const netCDF::NcFile file(path, netCDF::NcFile::replace, netCDF::NcFile::nc4);
    const std::pair<std::string, std::string> attributes[] = {
        {"DropLaunchDetect", timeStamp(flight, 0, "%Y-%m-%dT%H:%M:%S") + "Z"},
        {"DropPlatform", "Jet"},
        {"DropTailNumber", "N77VY"},
        {"DropProject", flight.plan.project},
        {"DropMission", flight.plan.flightId},
        {"DropOperator", "Kim"},
        {"OperatorComments", "synthetic flight"},
        {"SerialNumber", flight.plan.sondeId},
        {"FactoryProductCode", "RD41"},
        {"PtuSensorPartNumber", "RSS421"},
        {"ChannelNumber", "2"},
    };
    for (const auto& [name, text] : attributes)
        file.putAtt(name, text);

    std::vector<Record> records = flight.prelaunch;
    records.insert(records.end(), flight.records.begin(), flight.records.end());
    const Group profile(file, "Profile", flight, std::move(records));
    profile.addValues(profileVariables);
    profile.addValues("WindsCRC", netCDF::ncUint, [](const Record& record) { return !record.gpsError; });
    profile.addValues("LlaCRC", netCDF::ncUint, [](const Record& record) { return !record.gpsError; });
    profile.addValues("MetCRC", netCDF::ncUint, [](const Record& record) { return !record.ptuError; });
    const double id = leadingInt(flight.plan.sondeId).value_or(Group::sentinel);
    profile.addValues("SondeId", netCDF::ncInt, [id](const Record&) { return id; });

    const Group aircraft(file, "ACData", flight, {flight.launch});
    aircraft.addValues(aircraftVariables);
    aircraft.addValues("DewPoint", netCDF::ncDouble, [](const Record& record) {
        return isMissing(record.tdry) || isMissing(record.rh) ? missingValue
                                                              : dewPointOf(record.tdry, record.rh);
    });
}

} // namespace

std::string printKortu(const Flight& flight)
{
    const FlightPlan& plan = flight.plan;
    std::string out = "KORTU-T02 COM Data Type/Data Channel:      KORTU SOUNDING DATA, Channel 2\n";
    out += "KORTU-T02 COM FORMAT VERSION NUMBER: 1.6\n";
    for (const Record& record : flight.prelaunch)
        appendDFileLine(out, flight, "KORTU-D02 P00", record, true);
    out += dFileLineStart(flight, "KORTU-T02 LAU", 0) + '\n';
    appendDFileLine(out, flight, "KORTU-D02 A00", flight.launch, true);
    for (const Record& record : flight.records)
        appendDFileLine(out, flight, stringFormat("KORTU-D02 S%d%d", record.ptuError, record.gpsError),
                        record, true);

    out += "KORTU-T02 COM Project Name/Mission ID:     " + plan.project + ", " + plan.flightId + '\n';
    out += "KORTU-T02 COM Aircraft Type/ID:            Jet, N77VY\n";
    out += "KORTU-T02 COM Sonde ID/Type/Rev/Built/Sensors: " + plan.sondeId + ", 1, A, 2024/03/18, RSS421\n";
    out +=
        "KORTU-T02 COM Pre-launch Obs Data System/Time: Aircraft, " + timeStamp(flight, 0, "%H:%M:%S") + '\n';
    out += "KORTU-T02 COM Operator Name/Comments:      Kim, synthetic flight\n";
    return out;
}

std::string printVyk(const Flight& flight)
{
    const TempDir folder;
    writeVyk(folder.file("drop.nc"), flight);
    return folder.read("drop.nc");
}

} // namespace veyra::test
