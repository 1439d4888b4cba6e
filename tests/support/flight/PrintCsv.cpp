#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"
#include "support/flight/Printing.h"

namespace veyra::test {

std::string printCsv(const Flight& flight)
{
    struct Field {
        const char* name;
        const char* launchKey;
        const char* unit;
        PrintedColumn column;
    };
    constexpr Field fields[] = {
        {"Time", nullptr, "sec", {&Record::time, 0, 2, {}}},
        {"Pressure", "Pressure", "mb", {&Record::pres, 0, 2, {}}},
        {"Temperature", "Temperature", "deg C", {&Record::tdry, 0, 2, {}}},
        {"RH", "RH", "%", {&Record::rh, 0, 2, {}}},
        {"Speed", "Speed", "m/s", {&Record::wspd, 0, 2, {}}},
        {"Direction", "Direction", "deg", {&Record::wdir, 0, 2, {}}},
        {"Latitude", "Latitude", "deg", {&Record::lat, 0, 6, {}}},
        {"Longitude", "Longitude", "deg", {&Record::lon, 0, 6, {}}},
        {"Altitude", "Altitude", "m", {&Record::alt, 0, 2, {}}},
        {"GPSAlt", "GPSAltitude", "m", {&Record::gpsAlt, 0, 2, {}}},
        {"Ascent", nullptr, "m/s", {&Record::dz, 0, 2, {}}},
        {"Sats", nullptr, "", {&Record::sats, 0, 0, {}}},
    };

    std::string out = "FileFormat,CSV\n";
    out += formatUtc("Year,%Y\nMonth,%m\nDay,%d\nHour,%H\nMinute,%M\nSecond,%S\n", flight.launchUnixTime());
    out += flight.ascending ? "Ascending,\"true\"\n" : "Ascending,\"false\"\n";
    out += "SondeId," + csvQuoted(flight.plan.sondeId) + "\nProject," + csvQuoted(flight.plan.project) +
           "\nFlight," + csvQuoted(flight.plan.flightId) + "\nThermoSensor,\"RSS421\"\n";

    std::string names = "Fields";
    std::string units = "Units";
    std::vector<PrintedColumn> columns;
    for (const Field& field : fields) {
        names.append(",").append(field.name);
        units.append(",").append(field.unit);
        columns.push_back(field.column);
        if (field.launchKey) {
            out += field.launchKey;
            appendColumns(out, flight.launch, {&field.column, 1}, ",");
            out += stringFormat(",\"units=%s\"\n", field.unit);
        }
    }

    out += names + '\n' + units + '\n';
    for (const Record& record : flight.records) {
        out += "Data";
        appendColumns(out, record, columns, ",");
        out += '\n';
    }
    return out;
}

} // namespace veyra::test
