#include "core/qc/FilterCheck.h"

#include "core/config/ConfigSet.h"
#include "core/model/BSplineAdapter.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"

#include <cmath>

namespace veyra {

namespace {

struct FilterTest {
    const CheckedQuantity& quantity;
    std::string_view wavelengthOption;
    std::string_view deviationOption;
    const char* nameInErrors;
    std::string_view name = "Q/C filter check";
};

constexpr FilterTest filterTests[] = {
    {checked::pressure, "PresQCWL", "PresQCDev", "pressure"},
    {checked::vvPressure, "PresQCWL", "PresQCDev", "VVpressure"},
    {checked::temperature, "TdryQCWL", "TdryQCDev", "Tdry"},
    {checked::humidity, "RHQCWL", "RHQCDev", "RH"},
    {checked::latitude, "GPSPosQCWL", "GPSPosQCDev", "GPS Latitude", "latitude Q/C filter check"},
    {checked::unwrappedLongitude, "GPSPosQCWL", "GPSPosQCDev", "GPS Longitude", "longitude Q/C filter check"},
    {checked::gpsAltitude, "GPSAltQCWL", "GPSAltQCDev", "GPS Altitude"},
};

constexpr FilterTest windFilterTest{checked::windSpeed, "WindQCWL", "WindQCDev", "winds"};

} // namespace

std::optional<int> FilterCheck::check(SeriesGroup& group, double deviation, double wavelength)
{
    const Series& tested = group.tested();
    DCapture::dcout << "filter check for " << tested.id().name() << ", deviation " << deviation
                    << ", wavelength " << wavelength << "\n";
    if (tested.length() <= 2)
        return 0;
    const BSplineAdapter fit(tested, wavelength);
    if (!fit.spline.ok())
        return std::nullopt;

    std::vector<bool> failed(tested.length());
    for (int i = lastMeasured(tested); i >= firstMeasured(tested); --i) {
        const double smoothed = fit.spline.evaluate(tested.time(i));
        failed[i] = std::abs(tested.data(i) - smoothed) > deviation && !isKept(tested, i);
        if (failed[i])
            DCapture::dcout << "   Removing " << tested.data(i) << ", smoothed value " << smoothed
                            << " (time " << tested.time(i) << ")\n";
    }
    return group.remove(failed, Value::FilterCheck);
}

void Sounding::filterCheck()
{
    const auto run = [this](const FilterTest& test) {
        SeriesGroup group(*_observation, test.quantity);
        const auto removed = FilterCheck::check(group, _config.value(test.deviationOption),
                                                _config.value(test.wavelengthOption));
        if (!removed)
            reportError(std::string("Filter check failed for ") + test.nameInErrors);
        reportFailedPoints(test.quantity.topic, test.name, removed.value_or(0));
    };

    for (const FilterTest& test : filterTests)
        if (test.quantity.existsIn(*_observation))
            run(test);
    if (_config.boolValue("WindDisableQCFilter"))
        _summary.addItem(topic::winds, "Q/C filter check disabled");
    else
        run(windFilterTest);
}

} // namespace veyra
