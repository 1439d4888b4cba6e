#include "apps/veyraqt/views/RawTable.h"

#include "core/control/EditorControl.h"
#include "core/model/DataArray.h"
#include "core/readers/SeriesId.h"

#include <algorithm>
#include <span>

namespace veyra {

namespace {

using namespace seriesId;

struct Source {
    std::string_view series;
    ColumnFormat format;
    bool markable = false;
    std::string_view partner = {};
};

// clang-format off
constexpr Source sources[] = {
    {rawTime,   columnFormat::time},
    {rawPres,   columnFormat::pres,   true},
    {rawTdry,   columnFormat::tdry,   true},
    {rawRH,     columnFormat::rh,     true},
    {rawWspd,   columnFormat::wspd,   true, rawWdir},
    {rawWdir,   columnFormat::wdir,   true, rawWspd},
    {rawLat,    columnFormat::lat,    true, rawLon},
    {rawLon,    columnFormat::lon,    true, rawLat},
    {rawGpsAlt, columnFormat::gpsAlt, true},
    {rawAlt,    columnFormat::alt},
    {rawDz,     columnFormat::dz},
    {rawSats,   columnFormat::sats},
    {rawWe,     {"W Err",  "m/s",  5, 2}},
    {rawDp,     columnFormat::dp},
    {rawMr,     {"Mixing", "g/kg", 6, 2}},
    {rawVt,     {"Virt T", "K",    6, 2}},
    {rawPtemp,  {"Theta",  "K",    7, 2}},
};

struct Flag {
    Value::AttributeType bits;
    const char* name;
    Highlight highlight;
};

/// The first flag that a sample carries gives it its colour.
constexpr Flag knownFlags[] = {
    {Value::AfterLastData,           "After the end",     Highlight::AfterEnd},
    {Value::Ignore,                  "Ignore",            Highlight::Ignored},
    // These remove a sample in spite of a Keep.
    {Value::AmbientEquil,            "Equilibration",     Highlight::Equilibration},
    {Value::RHThreshold,             "RH threshold",      Highlight::FailedCheck},
    {Value::RHDryBias,               "RH dry bias",       Highlight::FailedCheck},
    {Value::Keep,                    "Keep",              Highlight::Kept},
    {Value::BadSondeId,              "Wrong sonde",       Highlight::Telemetry},
    {Value::PTU,                     "PTU error",         Highlight::Telemetry},
    {Value::GPS,                     "GPS error",         Highlight::Telemetry},
    {Value::LimitCheck,              "Limit check",       Highlight::FailedCheck},
    {Value::SatsCheck,               "Satellite check",   Highlight::FailedCheck},
    {Value::WindErrCheck,            "Wind error check",  Highlight::FailedCheck},
    {Value::BuddyCheck,              "Buddy check",       Highlight::FailedCheck},
    {Value::OutlierCheck,            "Outlier check",     Highlight::FailedCheck},
    {Value::FilterCheck,             "Filter check",      Highlight::FailedCheck},
    {Value::MpresCheck,              "Monotonic check",   Highlight::FailedCheck},
    {Value::VvCheck,                 "Vertical velocity", Highlight::FailedCheck},
    {Value::Flight | Value::Surface, "Launch value",      Highlight::Launch},
};
// clang-format on

/// Flags that tell of a whole record, so that naming its quantities adds nothing.
constexpr unsigned recordFlags =
    Value::AfterLastData | Value::BadSondeId | Value::PTU | Value::GPS | Value::Flight | Value::Surface;

using FlagColumn = std::vector<unsigned>;

/// Of several humidity channels the one in use takes the user's marks. Quality control flags a copy of it,
/// which is renewed only with the next run.
Series shownSeries(const EditorControl& control, std::string_view id)
{
    const Series* plain = control.getSeries(id);
    if (!plain)
        return Series();
    if (id != rawRH || control.numRhChan() <= 1)
        return *plain;

    const int selection = control.RHselection();
    Series channel = *control.getSeries(selection == 1 ? rawRH1 : selection == 2 ? rawRH2 : rawRH0);
    for (const Value& sample : *plain)
        if (const int i = channel.indexFromTime(sample.time()); i >= 0)
            channel.setAttributes(i, sample.attributes() & ~(Value::Keep | Value::Ignore));
    return channel;
}

FlagColumn flagsAt(std::span<const double> times, const Series& series)
{
    FlagColumn flags(times.size());
    for (const Value& sample : series) {
        const auto row = std::ranges::lower_bound(times, sample.time());
        if (row != times.end() && *row == sample.time())
            flags[row - times.begin()] |= sample.attributes();
    }
    return flags;
}

Highlight highlightOf(unsigned flags)
{
    for (const Flag& flag : knownFlags)
        if (flags & flag.bits)
            return flag.highlight;
    return Highlight::None;
}

/// Such as "GPS error; Buddy check (Pres, Temp)".
QString describeRow(const std::vector<DataColumn>& columns, const std::vector<FlagColumn>& flags,
                    std::size_t row)
{
    QStringList parts;
    for (const Flag& flag : knownFlags) {
        QStringList titles;
        for (std::size_t column = 0; column < flags.size(); ++column)
            if (flags[column][row] & flag.bits)
                titles << columns[column].format.title;
        if (!titles.empty())
            parts << (flag.bits & recordFlags ? QString(flag.name)
                                              : flag.name + (" (" + titles.join(", ") + ')'));
    }
    return parts.join("; ");
}

std::vector<std::string_view> markedWith(const Source& source)
{
    if (!source.markable)
        return {};
    return source.partner.empty() ? std::vector{source.series} : std::vector{source.series, source.partner};
}

} // namespace

RawTable RawTable::of(const EditorControl& control)
{
    std::vector<std::pair<const Source*, Series>> shown;
    DataArray merged;
    for (const Source& source : sources) {
        Series series = shownSeries(control, source.series);
        if (series.empty() && source.series != rawTime)
            continue;
        merged.addSeries(series);
        shown.emplace_back(&source, std::move(series));
    }
    merged.generate();
    const std::span<const double> times = merged.rowTimes();

    RawTable table;
    std::vector<FlagColumn> flags;
    for (const auto& [source, series] : shown) {
        const auto values = flags.empty() ? times : merged.getColumn(static_cast<int>(flags.size()));
        flags.push_back(flagsAt(times, series));
        DataColumn column{source->format, {values.begin(), values.end()}};
        for (std::size_t row = 0; row < times.size(); ++row) {
            const unsigned afterEnd = flags.front()[row] & Value::AfterLastData;
            column.highlights.push_back(highlightOf(flags.back()[row] | afterEnd));
        }
        table.columns.push_back(std::move(column));
        table.markedSeries.push_back(markedWith(*source));
    }

    DataColumn words{{.title = "Flags", .width = 40}};
    for (std::size_t row = 0; row < times.size(); ++row)
        words.texts << describeRow(table.columns, flags, row);
    table.columns.push_back(std::move(words));
    table.markedSeries.emplace_back();
    return table;
}

} // namespace veyra
