#include "core/model/Summary.h"
#include "core/qc/Overrides.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/util/Numbers.h"

namespace veyra {

void Sounding::adjustPressures()
{
    const auto surfacePres = userOverride(_config, "SfcPresOverride");
    if (!surfacePres || !_config.boolValue("DropsondeHitSfc"))
        return;
    adjustPres(series(seriesId::qcPres), *surfacePres);
    adjustPres(series(seriesId::qcVVPres), *surfacePres);
}

/// Tilts the profile about its first sample, linearly in time, until the last has the surface pressure.
void Sounding::adjustPres(Series& pres, double surfacePres)
{
    if (pres.empty() || pres.back().time() <= pres.front().time())
        return;
    const double start = pres.front().time();
    const double rate = (surfacePres - pres.back().data()) / (pres.back().time() - start);
    for (int i = 0; i < pres.length(); ++i)
        pres.setData(i, pres.data(i) + (pres.time(i) - start) * rate);

    const std::string target = stringFormat("%.1fmb", surfacePres);
    _summary.addItem("Pressure Adjustment",
                     pres.id().name() + " profile adjusted for a surface pressure of " + target);
    _summary.addIfNotPresent(topic::userModifications, "Surface pressure override set to " + target);
}

} // namespace veyra
