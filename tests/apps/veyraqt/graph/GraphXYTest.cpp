#include "apps/veyraqt/graph/GraphXY.h"

#include "core/control/ControlFixture.h"
#include "core/levels/Levels.h"

#include <tuple>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using PlotTypes = GraphXY::PlotTypes;
using PlotAxes = GraphXY::PlotAxes;
using enum GraphAdapter::List;

/// A back end that only keeps what it is given.
struct Drawings : GraphAdapter {
    void plot(bool invertY, bool, double, double, const std::string&) override
    {
        ++count;
        inverted = invertY;
    }
    void decorate() override {}

    int count = 0;
    bool inverted = false;
};

class GraphModel : public ControlFixture {
protected:
    void show(PlotTypes type, PlotAxes axis)
    {
        graph.setDirection(control.ascending());
        graph.plotType(type);
        graph.plotAxis(axis);
        graph.plotChoice(true, true, true);
        graph.setData(control);
    }

    [[nodiscard]] std::vector<std::string> titles(GraphAdapter::List list) const
    {
        std::vector<std::string> found;
        for (const Trace& each : drawings.traces(list))
            found.push_back(each.title());
        return found;
    }

    [[nodiscard]] const Trace& trace(const std::string& title) const
    {
        for (const GraphAdapter::List list : {Top, Bottom})
            for (const Trace& each : drawings.traces(list))
                if (each.title() == title)
                    return each;
        throw std::runtime_error("no trace " + title);
    }

    [[nodiscard]] std::vector<std::pair<double, double>> points(const std::string& title) const
    {
        const Trace& found = trace(title);
        std::vector<std::pair<double, double>> plottable;
        for (int i = 0; i < found.n(); ++i)
            if (isPlottable(found.x()[i]) && isPlottable(found.y()[i]))
                plottable.emplace_back(found.x()[i], found.y()[i]);
        return plottable;
    }

    Drawings drawings;
    GraphXY graph{drawings};
};

TEST_F(GraphModel, EveryTraceShowsItsQuantityOnItsAxis)
{
    const struct {
        PlotTypes type;
        GraphAdapter::List list;
        double Record::*quantity;
        double tolerance;
        std::vector<std::string> titles;
    } cases[] = {
        {PlotTypes::TdryRH,
         Top,
         &Record::tdry,
         0.5,
         {"Raw Tdry", "QC Tdry", "Levels Tdry", "Levels TryStd", "Levels TrySft"}},
        {PlotTypes::TdryRH,
         Bottom,
         &Record::rh,
         3,
         {"Raw RH", "QC RH", "Levels RH", "Levels RHStd", "Levels RHSft"}},
        {PlotTypes::SpdDir,
         Top,
         &Record::wdir,
         5,
         {"Raw Wdir", "QC Wdir", "Levels Wdir", "Levels WdirStd", "Levels WdirSft"}},
        {PlotTypes::SpdDir,
         Bottom,
         &Record::wspd,
         1,
         {"Raw Wspd", "QC Wspd", "Levels Wspd", "Levels WspdStd", "Levels WspdSft"}},
        {PlotTypes::SatsDz, Top, &Record::sats, 2, {"Sats"}},
        {PlotTypes::SatsDz, Bottom, &Record::dz, 0.5, {"GPS dz/dt", "VVcheck dz/dt", "Hydrostatic dz/dt"}},
        {PlotTypes::PresAlt, Top, &Record::pres, 1, {"Raw Pres", "VVcheck Pres", "QC Pres"}},
        {PlotTypes::PresAlt, Bottom, &Record::alt, 15, {"Raw Alt", "QC alt"}},
        {PlotTypes::LatLon, Top, &Record::lat, 0.002, {"Raw Lat", "QC Lat"}},
        {PlotTypes::LatLon, Bottom, &Record::lon, 0.002, {"Raw Lon", "QC Lon"}},
    };
    const Flight flight = shortDrop();
    process(flight);
    for (const auto& c : cases) {
        show(c.type, PlotAxes::Time);
        for (const std::string& title : c.titles) {
            SCOPED_TRACE(title);
            EXPECT_THAT(titles(c.list), Contains(title));
            const auto samples = points(title);
            ASSERT_THAT(samples, Not(IsEmpty()));
            const auto [value, time] = samples[samples.size() / 2];
            EXPECT_NEAR(value, flight.truthAt(time).*c.quantity, c.tolerance);
        }
    }
}

TEST_F(GraphModel, EveryVerticalAxisHasItsCoordinateWithTheGroundAtTheBottom)
{
    for (const Flight& flight : {shortDrop(), shortAscent()}) {
        const struct {
            PlotAxes axis;
            double Record::*coordinate;
            double tolerance;
            bool inverted;
        } cases[] = {
            {PlotAxes::Time, &Record::time, 2, !flight.ascending},
            {PlotAxes::Pres, &Record::pres, 2, true},
            {PlotAxes::Alt, &Record::alt, 20, false},
            {PlotAxes::Lat, &Record::lat, 0.002, false},
        };
        SCOPED_TRACE(flight.ascending);
        process(flight);
        GraphXY fresh(drawings);
        fresh.setDirection(flight.ascending);
        fresh.plotType(PlotTypes::LatLon);
        fresh.plotChoice(true, true, false);
        fresh.setData(control);
        for (const auto& c : cases) {
            fresh.plotAxis(c.axis);
            SCOPED_TRACE(drawings.labels().title);
            EXPECT_EQ(drawings.inverted, c.inverted);
            for (const char* title : {"Raw Lon", "QC Lon"})
                EXPECT_NEAR(points(title).back().second, flight.truth.back().*c.coordinate, c.tolerance)
                    << title;
        }
    }
}

TEST_F(GraphModel, KnotsConvertEverySpeedOnceAndNoDirection)
{
    process(shortDrop());
    graph.flagType(Value::Flight);
    show(PlotTypes::SpdDir, PlotAxes::Pres);
    std::map<std::string, double> metric;
    for (const GraphAdapter::List list : {Top, Bottom})
        for (const std::string& title : titles(list))
            metric[title] = points(title).at(0).first;
    ASSERT_EQ(metric.size(), 14);

    for (const bool knots : {true, true, false}) {
        graph.wspdUnit(knots);
        graph.setData(control);
        EXPECT_EQ(drawings.labels().bottom, knots ? "Wind Speed (knot)" : "Wind Speed (m/s)");
        for (const auto& [title, value] : metric) {
            const bool converted = knots && title.find("Wspd") != std::string::npos;
            EXPECT_DOUBLE_EQ(points(title).at(0).first, converted ? value * 3600 / 1852 : value) << title;
        }
    }
}

TEST_F(GraphModel, FlaggedSpeedsAskForAnAxisThatHoldsTheHighestFiniteSpeed)
{
    process(shortDrop());
    graph.flagType(Value::Flight);
    const std::pair<double, double> cases[] = {{23.2, 25}, {25, 30}, {1e12, 1e12 + 5}};
    for (const auto& [highest, limit] : cases) {
        using enum LevelFieldId;
        control.levels()->levels = {Level(LevelType::MaximumWind, {{Time, 9}, {Pres, 750}, {Wspd, highest}}),
                                    Level(LevelType::Standard, {{Time, 50}, {Pres, 850}, {Wspd, 1}})};
        control.levels()->levels[1].getField(Wspd)->setValue(HUGE_VAL);
        show(PlotTypes::SpdDir, PlotAxes::Pres);
        EXPECT_EQ(trace("Flagged Raw Wspd").axisMax(), limit);
    }
}

TEST_F(GraphModel, LevelsGoIntoTheTracesOfTheirKind)
{
    using enum LevelFieldId;
    process(shortDrop());
    std::vector<Level>& levels = control.levels()->levels;
    levels = {
        Level(LevelType::Standard, {{Time, 1}, {Pres, 0.5}, {Wspd, 1}}),
        Level(LevelType::Standard, {{Time, 2}, {Pres, 700}, {Wspd, 2}}),
        Level(LevelType::DeepLayerMeanWind, {{Time, 2}, {Pres, 705}, {Wspd, 3}}),
        Level(LevelType::GDLWindSpeed, {{Time, 4}, {Pres, 800}, {Wspd, 4}}),
        Level(LevelType::MeanBLWind, {{Time, 5}, {Pres, 990}, {Wspd, 5}}),
        Level(LevelType::SurfaceWinds, {{Time, 6}, {Pres, 1200}, {Wspd, 6}}),
        Level(LevelType::SplashLocation, {{Time, 7}, {Pres, 1000}, {Wspd, 7}}),
    };
    show(PlotTypes::SpdDir, PlotAxes::Pres);
    EXPECT_THAT(points("Levels Wspd"), ElementsAre(Pair(2, 700), Pair(4, 800), Pair(6, 1200)));
    EXPECT_THAT(points("Levels WspdStd"), ElementsAre(Pair(2, 700)));
    EXPECT_THAT(points("Levels WspdLyr"), ElementsAre(Pair(3, 700), Pair(5, 990)));
    const Decoration& decoration = trace("Levels Wspd").getDecor().at(3);
    EXPECT_EQ(std::tie(decoration.x, decoration.y, decoration.label),
              std::make_tuple(4, 800, "GDL Wind Speed at 800.0 mb"));

    levels[3].tag(true);
    graph.setData(control);
    EXPECT_THAT(points("Levels WspdSft"), ElementsAre(Pair(6, 1200)));
}

TEST_F(GraphModel, DropsLevelsThatAreGoneAndDrawsOnlyAfterAChange)
{
    process(shortDrop());
    show(PlotTypes::TdryRH, PlotAxes::Pres);
    EXPECT_THAT(titles(Top), Contains("Levels Tdry"));

    // This discards the levels and leaves both versions as they are.
    config.set("DoQC", 0);
    control.qcProcess();
    graph.setData(control);
    EXPECT_THAT(titles(Top), ElementsAre("Raw Tdry", "QC Tdry"));

    drawings.count = 0;
    graph.setData(control);
    graph.plotType(PlotTypes::TdryRH);
    EXPECT_EQ(drawings.count, 0);

    config.set("DoQC", 1);
    config.add("LastDataTimeOverride", 100);
    process();
    graph.plotAxis(PlotAxes::Time);
    graph.setData(control);
    EXPECT_NEAR(points("QC Tdry").back().second, 100, 1);
}

} // namespace
} // namespace veyra::test
