#include "core/control/Profile.h"

#include "core/control/EditorControl.h"
#include "core/met/DerivedArrays.h"
#include "core/met/Wind.h"
#include "core/model/DataArray.h"
#include "core/readers/SeriesId.h"

namespace veyra {

namespace {

struct Source {
    Profile::Column Profile::*column;
    const Series* series; ///< null gives a column of missing values
};

Profile merged(const std::vector<Source>& sources)
{
    DataArray table;
    const Series none;
    for (const Source& source : sources)
        table.addBorrowedSeries(source.series ? *source.series : none);
    table.generate();

    Profile profile;
    int index = 0;
    for (const Source& source : sources)
        profile.*source.column = table.takeColumn(index++);
    profile.firstDataIsPrelaunch = table.firstDataIsPrelaunch();
    return profile;
}

} // namespace

Profile Profile::fromQC(const EditorControl& control)
{
    if (!control.QCready())
        return {};

    std::vector<Source> sources = {
        {&Profile::time, control.getSeries(seriesId::qcTime)},
        {&Profile::pres, control.getSeries(seriesId::qcPres)},
        {&Profile::tdry, control.getSeries(seriesId::qcTdry)},
        {&Profile::rh, control.getSeries(seriesId::qcRH)},
        {&Profile::wspd, control.getSeries(seriesId::qcWspd)},
        {&Profile::wdir, control.getSeries(seriesId::qcWdir)},
        {&Profile::u, control.getSeries(seriesId::qcU)},
        {&Profile::v, control.getSeries(seriesId::qcV)},
        {&Profile::w, control.getSeries(seriesId::qcW)},
        {&Profile::lat, control.getLatitudeSeries()},
        {&Profile::lon, control.getLongitudeSeries()},
        {&Profile::alt, control.getAltitudeSeries()},
        {&Profile::gpsAlt, control.getSeries(seriesId::qcGpsAlt)},
        {&Profile::dz, control.getSeries(seriesId::qcDz)},
        {&Profile::sats, control.getSeries(seriesId::qcRawSats)},
    };
    const Source givenByFile[] = {
        {&Profile::dp, control.getSeries(seriesId::qcRawDp)},
        {&Profile::mr, control.getSeries(seriesId::qcRawMr)},
        {&Profile::vt, control.getSeries(seriesId::qcRawVt)},
        {&Profile::ptemp, control.getSeries(seriesId::qcRawPtemp)},
    };
    for (const Source& source : givenByFile)
        if (source.series && !source.series->empty())
            sources.push_back(source);
    return merged(sources);
}

Profile Profile::fromRaw(const EditorControl& control)
{
    Profile profile = merged({
        {&Profile::time, control.getSeries(seriesId::rawTime)},
        {&Profile::pres, control.getSeries(seriesId::rawPres)},
        {&Profile::tdry, control.getSeries(seriesId::rawTdry)},
        {&Profile::rh, control.getSeries(seriesId::rawRH)},
        {&Profile::wspd, control.getSeries(seriesId::rawWspd)},
        {&Profile::wdir, control.getSeries(seriesId::rawWdir)},
        {&Profile::lat, control.getSeries(seriesId::rawLat)},
        {&Profile::lon, control.getSeries(seriesId::rawLon)},
        {&Profile::gpsAlt, control.getSeries(seriesId::rawGpsAlt)},
        {&Profile::dz, control.getSeries(seriesId::rawDz)},
        {&Profile::dp, control.getSeries(seriesId::rawDp)},
        {&Profile::mr, control.getSeries(seriesId::rawMr)},
        {&Profile::vt, control.getSeries(seriesId::rawVt)},
        {&Profile::ptemp, control.getSeries(seriesId::rawPtemp)},
    });

    for (std::size_t row = 0; row < profile.nRows(); ++row) {
        const double speed = profile.wspd[row];
        const double direction = profile.wdir[row];
        const auto [u, v] = speed > missingValue && direction > missingValue
                                ? UandV(speed, direction)
                                : WindComponents{missingValue, missingValue};
        profile.u.push_back(u);
        profile.v.push_back(v);
    }
    return profile;
}

} // namespace veyra
