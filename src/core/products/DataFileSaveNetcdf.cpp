#include "core/products/DataFileSaveNetcdf.h"

#include "core/control/Profile.h"
#include "core/met/DerivedArrays.h"
#include "core/products/DreskNcFile.h"
#include "core/products/ProductAttributes.h"
#include "core/util/Numbers.h"

#include <ncException.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

namespace veyra {

namespace {

using Column = Profile::Column;

struct Binding {
    Column Profile::*quantity;
    const char* records;
    const char* reference;
};

constexpr Binding bindings[] = {
    {&Profile::time, "time"},
    {&Profile::pres, "pres", "reference_pres"},
    {&Profile::tdry, "tdry", "reference_tdry"},
    {&Profile::rh, "rh", "reference_rh"},
    {&Profile::wspd, "wspd", "reference_wspd"},
    {&Profile::wdir, "wdir", "reference_wdir"},
    {&Profile::alt, "alt", "reference_alt"},
    {&Profile::gpsAlt, "gpsalt"},
    {&Profile::lat, "lat", "reference_lat"},
    {&Profile::lon, "lon", "reference_lon"},
    {&Profile::dz, "dz"},
    {&Profile::u, "u_wind"},
    {&Profile::v, "v_wind"},
    {&Profile::w, "w_wind"},
};

/// What is no finite float is missing.
std::vector<float> storable(std::span<const double> values, bool reverse)
{
    std::vector<float> floats = floatFromDouble(values, reverse);
    std::ranges::replace_if(
        floats, [](float value) { return !std::isfinite(value); }, missingValue);
    return floats;
}

void writeData(DreskNcFile& file, const Profile& profile, const SndMetaData& metadata)
{
    const auto writeRecords = [&](const char* name, std::span<const double> column) {
        if (!column.empty())
            file.setVar(name, storable(column.subspan(1), !metadata.ascending));
    };
    for (const Binding& binding : bindings) {
        const std::span<const double> column = profile.*binding.quantity;
        writeRecords(binding.records, column);
        if (binding.reference && !column.empty())
            file.setVar(binding.reference, storable(column.first(1), false));
    }
    if (!isMissing(static_cast<double>(metadata.unixLaunchObsTime)))
        file.setRefTime(clampedInt(static_cast<double>(metadata.unixLaunchObsTime - metadata.launchTime)));

    // What the input file gave is preferred to what can be derived.
    const Column dewPoint =
        profile.dp.empty() ? Profile::possibleDewPoints(dpArray(profile.tdry, profile.rh)) : profile.dp;
    const Column virtualTemperature =
        profile.vt.empty() ? tvArray(profile.tdry, profile.rh, profile.pres) : profile.vt;
    writeRecords("dp", dewPoint);
    writeRecords("mr", profile.mr.empty() ? mrArray(profile.tdry, profile.rh, profile.pres) : profile.mr);
    writeRecords("theta", profile.ptemp.empty() ? thetaArray(profile.tdry, profile.pres) : profile.ptemp);
    writeRecords("theta_e", thetaEArray(profile.tdry, dewPoint, profile.pres));
    writeRecords("vt", virtualTemperature);
    writeRecords("theta_v", thetaVArray(virtualTemperature, profile.pres));
}

} // namespace

DataFileSaveNetcdf::DataFileSaveNetcdf(std::string path, std::ostream& out, const Profile& profile,
                                       const EditorControl& control)
    : DataFileSave(std::move(path))
{
    const SndMetaData metadata = control.getSndMetaData(true);
    std::optional<DreskNcFile::Image> file;
    try {
        DreskNcFile made(metadata.launchTime, std::max<std::size_t>(profile.nRows(), 1) - 1);
        for (const auto& [attribute, text] : recordedAttributes(control))
            made.addAtt(attribute, text);
        if (profile.nRows() > 0)
            writeData(made, profile, metadata);
        file = made.close();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const netCDF::exceptions::NcNoMem&) {
        throw std::bad_alloc();
    } catch (const std::exception& failure) {
        // The library's further lines name its own source files.
        const std::string_view what = failure.what();
        fail(what.substr(0, what.find('\n')));
        return;
    }
    deliver(out, file->bytes());
}

} // namespace veyra
