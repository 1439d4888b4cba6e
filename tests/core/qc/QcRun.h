#pragma once

#include "core/config/VeyraConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/Sounding.h"
#include "core/util/StatusAgent.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace veyra {

inline void PrintTo(const Value& sample, std::ostream* out)
{
    *out << sample.data() << " at " << sample.time() << " s, flags " << sample.attributes();
}

} // namespace veyra

namespace veyra::test {

using Options = std::vector<std::pair<std::string, double>>;

/// A sounding with what it needs around it, processed once.
class QcRun : private StatusAgent {
public:
    explicit QcRun(const std::string& input, const Options& options = {}, const std::string& name = "input")
        : _input(input), sounding(name, &_input, withOptions(options), summary)
    {
        if (!sounding.isValid())
            throw std::runtime_error(sounding.getSndfileErrorMsg());
        process();
    }
    explicit QcRun(const Flight& flight, const Options& options = {})
        : QcRun(flight.ascending ? printCsv(flight) : printKortu(flight), options)
    {
    }

    void process(const Options& changes = {})
    {
        withOptions(changes);
        summary.clear();
        statuses.clear();
        sounding.qcProcess(*this);
    }

    [[nodiscard]] const Series& operator[](const Id& id) const
    {
        if (const Series* series = sounding.getSeries(id))
            return *series;
        throw std::runtime_error("no series " + id.name());
    }
    [[nodiscard]] bool has(const Id& id, double time) const { return (*this)[id].indexFromTime(time) >= 0; }
    /// The sample at exactly that time.
    [[nodiscard]] const Value& at(const Id& id, double time) const
    {
        return (*this)[id].samples().at(static_cast<std::size_t>((*this)[id].indexFromTime(time)));
    }
    [[nodiscard]] std::vector<double> flaggedTimes(const Id& id, Value::AttributeType flag) const
    {
        std::vector<double> times;
        for (const Value& sample : (*this)[id])
            if (sample.testAttribute(flag))
                times.push_back(sample.time());
        return times;
    }
    [[nodiscard]] std::vector<std::string> items(const std::string& topic) const
    {
        return summary.items(topic);
    }

private:
    void AppendStatus(const std::string& text) override { statuses.push_back(text); }

    ConfigSet& withOptions(const Options& options)
    {
        for (const auto& [name, value] : options)
            if (!config.set(name, value))
                config.add(name, value);
        return config;
    }

    std::istringstream _input;
    Registry _registry;

public:
    VeyraConfigSet config{_registry};
    Summary summary;
    std::vector<std::string> statuses;
    Sounding sounding;
};

/// Some two minutes, for what needs no whole troposphere.
inline Flight lowDrop(FlightPlan plan = {})
{
    plan.startHeight = 1500;
    return drop(plan);
}

inline Flight lowAscent(FlightPlan plan = {})
{
    plan.burstHeight = 1500;
    return ascent(plan);
}

inline Record& recordAt(Flight& flight, double time)
{
    return flight.records.at(std::ranges::find(flight.records, time, &Record::time) - flight.records.begin());
}

/// Takes a quantity out of the records from `from` to `to` seconds.
inline void blank(Flight& flight, double Record::*quantity, double from = 0, double to = 1e9)
{
    for (Record& record : flight.records)
        if (record.time >= from && record.time <= to)
            record.*quantity = missingValue;
}

} // namespace veyra::test
