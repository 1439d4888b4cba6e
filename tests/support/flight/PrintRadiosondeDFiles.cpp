#include "support/flight/Formats.h"
#include "support/flight/Printing.h"

namespace veyra::test {

std::string printNilp(const Flight& flight)
{
    std::string out = "NILP-T01 COM Data Type/Data Channel:      NILP SOUNDING DATA, Channel 1\n";
    out += "NILP-T01 COM Project Name/Mission ID:     " + flight.plan.project + ", ISL\n";
    out += "NILP-T01 COM Sonde ID/ID$/Type/Sensors:   " + flight.plan.sondeId + ", A1, RS92-SGP\n";
    out += "NILP-T01 COM Operator Name/Comments:      Kim, synthetic flight\n";
    out += "NILP-T01 COM Pre-launch Obs Data System/Time: Mast, " + timeStamp(flight, 0, "%H:%M:%S") + '\n';
    out += dFileLineStart(flight, "NILP-T01 LAU", 0) + '\n';
    appendDFileLine(out, flight, "NILP-D01 A00", flight.launch, true);
    for (const Record& record : flight.records)
        appendDFileLine(out, flight, "NILP-D01 S00", record, true);
    return out;
}

std::string printZorbe(const Flight& flight)
{
    constexpr double readerCorrection = 0.4 - 0.1;

    std::string out = "ZORBE-T01 COM Data Type/Data Channel:      ZORBE SOUNDING DATA, Channel 1\n";
    out += "ZORBE-T01 COM Project Name/Flight ID:      " + flight.plan.project + ", " + flight.plan.flightId +
           '\n';
    out += "ZORBE-T01 COM Sonde Dynamic Errors  (mb):  -0.1\n";
    out += dFileLineStart(flight, "ZORBE-T01 LAU", 0) + '\n';
    appendDFileLine(out, flight, "ZORBE-D01 A00", flight.launch, false);
    for (Record record : flight.records) {
        if (!isMissing(record.pres))
            record.pres -= readerCorrection;
        appendDFileLine(out, flight, "ZORBE-D01 S00", record, false);
    }
    return out;
}

} // namespace veyra::test
