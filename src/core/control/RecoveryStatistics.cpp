// How much of the input was there, and how much of that quality control kept.
#include "core/control/EditorControl.h"
#include "core/qc/Sounding.h"
#include "core/util/Numbers.h"

namespace veyra {

namespace {

constexpr const char* statistics = "QC Data Recovery Statistics";

struct RecordFault {
    int (Sounding::*count)() const;
    bool listedWhenNone;
    const char* text;
};

constexpr RecordFault recordFaults[] = {
    {&Sounding::getPtuErrNum, true, "had PTU checksum errors"},
    {&Sounding::getGpsErrNum, true, "had GPS checksum errors"},
    {&Sounding::getPGErrNum, false, "had both PTU and GPS checksum errors"},
    {&Sounding::getLlaErrNum, false, "had LLA checksum errors"},
    {&Sounding::getWrongIdNum, false, "are associated with a different sonde ID"},
};

struct Variable {
    std::string_view raw;
    std::string_view qc;
    const char* label;
};

constexpr Variable variables[] = {
    {seriesId::rawPres, seriesId::qcPres, "pres "},
    {seriesId::rawTdry, seriesId::qcTdry, "tdry "},
    {seriesId::rawRH, seriesId::qcRH, "RH   "},
    {seriesId::rawWspd, seriesId::qcWspd, "winds"},
};

} // namespace

void EditorControl::doSummaryStats()
{
    const int records = getSeries(seriesId::rawTime)->length();
    if (records == 0)
        return;
    _summary.addItem(statistics, stringFormat("%d raw data records", records));

    if (soundingType() == SoundingType::Kortu) {
        for (const RecordFault& fault : recordFaults) {
            const int count = (*_sounding.*fault.count)();
            if (count > 0 || fault.listedWhenNone)
                _summary.addItem(statistics, stringFormat("%d (%4.1f%%) raw data records %s", count,
                                                          100.0 * count / records, fault.text));
        }
    }

    for (const Variable& variable : variables) {
        const int raw = getSeries(variable.raw)->length();
        const int qc = getSeries(variable.qc)->length();
        const double reported = static_cast<double>(raw) / records;
        const double retained = raw > 0 ? static_cast<double>(qc) / raw : 0;
        _summary.addItem(statistics, stringFormat("%s:\tinput file reported %5d (%5.1f%%) values, "
                                                  "\tQC retained %5d (%5.1f%%), \toverall rate: %5.1f%%",
                                                  variable.label, raw, 100 * reported, qc, 100 * retained,
                                                  100 * retained * reported));
    }
}

} // namespace veyra
