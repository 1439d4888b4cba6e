#include "core/products/DataFileSaveDresk.h"

#include "core/products/ProductAttributes.h"
#include "core/products/TextFormat.h"
#include "core/util/Numbers.h"

namespace veyra {

namespace {

// clang-format off
constexpr TextColumn columns[] = {
    //    quantity        width  decimals  missing
    {"",  &Profile::time, 6,     1,        99999},
    {" ", &Profile::pres, 6,     1,        9999},
    {" ", &Profile::tdry, 5,     1,        999},
    {" ", &Profile::dp,   5,     1,        999},
    {" ", &Profile::rh,   5,     1,        999},
    {" ", &Profile::u,    6,     1,        999},
    {" ", &Profile::v,    6,     1,        999},
    {" ", &Profile::wspd, 5,     1,        999},
    {" ", &Profile::wdir, 5,     1,        999},
    {" ", &Profile::dz,   5,     1,        99},
    {" ", &Profile::lon,  8,     3,        999},
    {" ", &Profile::lat,  7,     3,        999},
    {" ", nullptr,        5,     1,        999}, // range
    {" ", nullptr,        5,     1,        999}, // azimuth
    {" ", &Profile::alt,  7,     1,        99999},
};
// clang-format on

/// The six quality figures are never given.
constexpr std::string_view rowEnd = " 99.0 99.0 99.0 99.0 99.0 99.0\n";

constexpr std::string_view columnHeadings =
    " Time  Press  Temp  Dewpt  RH    Uwind  Vwind  Wspd  Dir   dZ   "
    "   Lon     Lat    Rng   Az     Alt    Qp   Qt   Qh   Qu   Qv   Quv\n"
    "  sec    mb     C     C     %     m/s    m/s   m/s   deg   m/s  "
    "   deg     deg     km   deg     m     mb   C    %    m/s  m/s  m/s\n"
    "------ ------ ----- ----- ----- ------ ------ ----- ----- ----- "
    "-------- ------- ----- ----- ------- ---- ---- ---- ---- ---- ----\n";

std::string launchLocation(const SndMetaData& metadata)
{
    const auto inMinutes = [](double angle, std::string_view hemispheres) {
        return isPresent(angle) ? formatLoc(angle, hemispheres) : "-999";
    };
    const auto inDegrees = [](double angle) { return isPresent(angle) ? formatFixed(angle, 5) : "-999"; };
    const double lon = metadata.launchLon.usableValue();
    const double lat = metadata.launchLat.usableValue();
    return inMinutes(lon, "WE") + ", " + inMinutes(lat, "SN") + ", " + inDegrees(lon) + " " + inDegrees(lat) +
           " " + formatVal(metadata.launchAlt.usableValue(), 1, 0);
}

std::string header(const SndMetaData& metadata, const EditorControl::Attributes& attributes)
{
    const std::string processing = attributeText(attributes, "VeyraVersion") + "; Created on " +
                                   attributeText(attributes, "ProcessingTime") + dryBiasNote(attributes);
    const std::string labelled = headerLines({
        "Data Type:                         " + metadata.dataType,
        "Project ID:                        " + projectText(metadata),
        "Launch Site Type/Site ID:          " + platformText(metadata),
        "Launch Location (lon,lat,alt):     " + launchLocation(metadata),
        "GMT Launch Time (y,m,d,h,m,s):     " + launchTimeText(metadata),
        "Sonde Id:                          " + metadata.sondeId,
        "/",
        "/",
        "/",
        "System Operator/Comments:          " + metadata.sysOperator + "," + metadata.comments,
        "Post Processing Comments:          " + processing,
        "/",
    });
    return labelled + std::string(columnHeadings);
}

} // namespace

DataFileSaveDresk::DataFileSaveDresk(std::string path, std::ostream& out, const Profile& profile,
                                     const EditorControl& control)
    : DataFileSave(std::move(path))
{
    PrintedTable table(profile);
    table.fillAbsent(&Profile::alt, &Profile::gpsAlt);

    const SndMetaData metadata = control.getSndMetaData(true);
    std::string text = header(metadata, control.baseAttributes());
    for (std::size_t n = 0; n < table.nRows(); ++n) {
        appendRow(text, columns, table, metadata.ascending ? n : table.nRows() - 1 - n);
        text += rowEnd;
        deliverSome(out, text);
    }
    deliver(out, text);
}

} // namespace veyra
