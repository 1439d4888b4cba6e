#include "apps/veyraqt/views/MainFields.h"

#include "core/util/Numbers.h"

namespace veyra {

namespace {

constexpr LaunchField launchTable[] = {
    {"Pres", "Pressure", "hPa", 2, &SndMetaData::launchPres},
    {"Tdry", "Temperature", "°C", 2, &SndMetaData::launchTdry},
    {"RH", "Relative humidity", "%", 1, &SndMetaData::launchRH},
    {"Wspd", "Wind speed", "m/s", 2, &SndMetaData::launchWspd},
    {"Wdir", "Wind direction", "°", 1, &SndMetaData::launchWdir},
    {"Lat", "Latitude", "°N", 4, &SndMetaData::launchLat},
    {"Lon", "Longitude", "°E", 4, &SndMetaData::launchLon},
    {"Alt", "Altitude", "m", 1, &SndMetaData::launchAlt},
};

constexpr const char* absent = "–";

QString number(double value, int decimals, const char* unit = "")
{
    return isMissing(value) ? absent : QString::fromStdString(formatFixed(value, decimals) + unit);
}

QString words(const std::string& text)
{
    const QString line = QString::fromStdString(text).simplified();
    return line.isEmpty() ? absent : line;
}

std::string launchTime(const SndMetaData& meta)
{
    if (meta.year <= 0 || meta.month <= 0 || meta.day <= 0)
        return {};
    return stringFormat("%04d-%02d-%02d %02d:%02d:%02d UTC", meta.year, meta.month, meta.day, meta.hour,
                        meta.min, meta.sec);
}

} // namespace

QString LaunchField::asRead(const SndMetaData& meta) const
{
    return number((meta.*parameter).readValue(), decimals);
}

std::span<const LaunchField> launchFields()
{
    return launchTable;
}

std::vector<ShownValue> estimatesOf(const EditorControl& control)
{
    return {
        {"estLaunchAlt", "Launch altitude, integrated upward",
         number(control.estLaunchAlt().value_or(missingValue), 1, " m")},
        {"estTermAlt", "Final altitude, integrated downward",
         number(control.estTermAlt().value_or(missingValue), 1, " m")},
        {"rawTermPres", "Surface pressure",
         number(control.getRawTermPres().value_or(missingValue), 1, " hPa")},
    };
}

std::vector<ShownValue> metadataOf(const EditorControl& control)
{
    const SndMetaData meta = control.getSndMetaData(true);
    const std::string direction = meta.ascending ? ", ascending" : ", descending";
    return {
        {"sondeId", "Sonde ID", words(meta.sondeId)},
        {"sondeModel", "Sonde model", words(meta.sondeModel)},
        {"soundingType", "Sounding", words(SoundingTypeName(control.soundingType()) + direction)},
        {"launchTime", "Launch time", words(launchTime(meta))},
        {"project", "Project", words(meta.project)},
        {"flight", "Flight", words(meta.flight)},
        {"platform", "Platform", words(meta.platformType + ' ' + meta.platformId)},
        {"siteId", "Site", words(meta.siteId)},
        {"agency", "Agency", words(meta.agency)},
        {"sysOperator", "Operator", words(meta.sysOperator)},
        {"launchObsSource", "Launch data", words(meta.launchObsSource)},
        {"comments", "Comments", words(meta.comments)},
    };
}

} // namespace veyra
