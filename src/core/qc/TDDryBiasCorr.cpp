#include "core/qc/TDDryBiasCorr.h"

#include "core/model/QcAttribute.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/SeriesGroup.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <span>

namespace veyra {

using namespace seriesId;

namespace {

constexpr double Ki[] = {0.5227, -0.0284, 0.000286, 8.97e-07, -1.26e-09};
constexpr double Mi[] = {1.0757, -0.204, 0.009009, -5.83e-05, -1.04e-06};

constexpr std::string_view biasedSensors[] = {"RSS921", "RSS904", "RS904"};
constexpr double lowestValidRH = 1.0;
constexpr double placeholderRH = 0.1;
constexpr double maxTemperatureGap = 10; // s

double polynomial(std::span<const double> coefficients, double x)
{
    double sum = 0;
    double power = 1;
    for (const double coefficient : coefficients) {
        sum += coefficient * power;
        power *= x;
    }
    return sum;
}

} // namespace

double biasCorrect(double rh, double tdry)
{
    const double k = polynomial(Ki, tdry);
    const double m = polynomial(Mi, tdry);
    return std::min((rh + k) / ((k - m) / 100 + 1), 100.0);
}

int TDDryBiasCorr::correct(Series& rh, Series& rawRh, const Series& tdry, double maxGap)
{
    DCapture::dcout << "**** TD dry bias correction for " << rh.id().name() << "\n";
    const QcAttribute flag(rawRh, Value::RHDryBias);
    std::vector<bool> failed(rh.length());
    for (int i = firstMeasured(rh); i < rh.length(); ++i) {
        const double time = rh.time(i);
        DCapture::dcout << "   RH at " << i << ":" << time << " old:" << rh.data(i);
        const auto temperature = tdry.interpolate(time, maxGap);
        if (!temperature) {
            DCapture::dcout << " discarded due to missing temperature\n";
            failed[i] = true;
            continue;
        }
        rh.setData(i, biasCorrect(rh.data(i), *temperature));
        DCapture::dcout << " new:" << rh.data(i) << "\n";
        if (rh.data(i) < lowestValidRH) {
            flag.setAttribute(time);
            failed[i] = true;
        }
    }
    return rh.removeMarked(failed);
}

int TDDryBiasCorr::markDryBiasAtt(Series& rh, Series& rawRh)
{
    std::vector<bool> failed(rh.length());
    for (int i = firstMeasured(rh); i < rh.length(); ++i)
        failed[i] = rh.data(i) == placeholderRH;
    return SeriesGroup({&rh}, {&rawRh}).remove(failed, Value::RHDryBias);
}

void Sounding::TDDryBiasCorrect()
{
    const auto isFitted = [this](std::string_view sensor) {
        return contains(_sndFile->thermoSensor(), sensor);
    };
    if (std::ranges::none_of(biasedSensors, isFitted))
        return;

    const std::string heading = "TD Dry Bias Correction";
    const bool present = _observation->TDDryBiasCorrPresent();
    const bool needed = _observation->needsTDDryBiasCorr();
    _attributeMap["TDDryBiasCorrApplied"] = present || needed ? "true" : "false";
    if (present) {
        const int removed = TDDryBiasCorr::markDryBiasAtt(series(qcRH), series(rawRH));
        _summary.addItem(heading, "Not applied");
        _summary.addItem(heading, "Correction was present in the source data");
        _summary.addItem(heading, "Number of 0.1% RH values removed: ", removed);
    } else if (needed) {
        const int removed =
            TDDryBiasCorr::correct(series(qcRH), series(rawRH), series(qcTdry), maxTemperatureGap);
        _summary.addItem(heading, "Correction was applied");
        _summary.addItem(heading,
                         "Points which were removed due to missing temperature or bad RH: ", removed);
    }
}

} // namespace veyra
