#include "core/model/Summary.h"
#include "core/qc/DropsondeFallRate.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"
#include "core/util/Numbers.h"

namespace veyra {

using namespace seriesId;

namespace {

constexpr const char* heading = "Fast Fall Test";

// Of the measured fall speed to the theoretical one. Beyond the greatest, a sample is not believed.
constexpr double fastRatio = 1.35;
constexpr double greatestRatio = 3;

struct Tally {
    int counted = 0;
    int fast = 0;

    [[nodiscard]] double fastShare() const { return counted > 0 ? static_cast<double>(fast) / counted : 0; }
};

Tally tallyFallSpeeds(const Series& dz, const Series& pres, const Series& tdry,
                      const DropsondeFallRate& parachute)
{
    Tally tally;
    for (int i = firstMeasured(dz); i < lastMeasured(dz); ++i) {
        const double time = dz.time(i);
        const auto pressure = pres.interpolate(time, maxInterpolationGap);
        const auto temperature = tdry.interpolate(time, maxInterpolationGap);
        if (!pressure || !temperature)
            continue;
        const double expected = -parachute.value(*pressure, *temperature);
        const double ratio = dz.data(i) / expected;
        const bool counts = ratio >= 0 && ratio <= greatestRatio;
        const bool fast = counts && ratio > fastRatio;
        tally.counted += counts;
        tally.fast += fast;
        DCapture::dcout << "   vvel time " << time << ", pres velocity " << dz.data(i)
                        << ", expected velocity " << expected << (fast ? " Fast Fall\n" : " \n");
    }
    return tally;
}

} // namespace

/// Looks for a failed parachute.
void Sounding::fastFallCheck()
{
    if (!descending())
        return;
    DCapture::dcout << "fast fall check\n";
    const Series& dz = series(qcDz);
    if (dz.length() <= 1) {
        _summary.addItem(heading, R"(<font color="red">Not enough points for the fast fall check</font>)");
        return;
    }
    if (lastMeasured(dz) - firstMeasured(dz) <= 2)
        return;

    const Tally tally =
        tallyFallSpeeds(dz, series(qcPres), series(qcTdry), DropsondeFallRate::fromOptions(_config));
    const bool fastFall = tally.fastShare() > 0.5;
    _summary.addItem(heading, "Number of points with excessive fall rate:", tally.fast);
    _summary.addItem(heading,
                     "Percentage of points with excessive fall rate: ", clampedInt(100 * tally.fastShare()));
    _summary.addItem(heading, std::string("Sounding diagnosed as a fast fall: ") +
                                  (fastFall ? R"(<b><font color="red">Yes</font></b>)" : "No"));
    // It explains most other errors of such a sounding, so it goes first.
    if (fastFall)
        _qcErrorMsg.insert(0, "- This appears to be a fast fall sounding.\n");
}

} // namespace veyra
