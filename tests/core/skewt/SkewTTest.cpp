#include "core/skewt/SkewT.h"

#include "core/config/VeyraConfigSet.h"
#include "core/skewt/SkewTAdapterSVG.h"
#include "core/skewt/SkewTMetFormulas.h"
#include "core/skewt/SkewTOptions.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

namespace veyra::skewt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Column = std::vector<double>;

constexpr double width = 1000;
constexpr double height = 700;

/// The SVG renderer with a selection for zooming.
struct Page : SkewTAdapterSVG {
    explicit Page(std::ostream& out) : SkewTAdapterSVG(out, height, width, 4) {}
    Box extents() const override { return selection; }
    Box selection;
};

struct Diagram : testing::Test {
    SkewT& draw(const Limits& limits = {}, const Samples& samples = {}, int barbs = 20)
    {
        return diagram.emplace(page, samples, barbs, Captions{"title", "subtitle", "label"}, limits);
    }

    void drawWinds(const Column& pres, const Column& wspd, double wdir = 0, int barbs = 20)
    {
        draw({}, {.pres = pres, .wspd = wspd, .wdir = Column(pres.size(), wdir)}, barbs);
    }

    std::vector<std::string> labels(Colour colour) const
    {
        std::vector<std::string> texts;
        for (const DereRADUText& text : page.drawing().texts) {
            if (text.colour == colour)
                texts.push_back(text.text);
        }
        return texts;
    }

    /// The lengths, in whole pixels, of the strokes in the wind column.
    std::vector<long> barbStrokes() const
    {
        std::vector<long> lengths;
        for (const auto& [points, colour] : page.drawing().polylines) {
            for (std::size_t i = 1; i < points.size() && points[0].x > 0.905; ++i) {
                lengths.push_back(std::lround(std::hypot((points[i].x - points[i - 1].x) * width,
                                                         (points[i].y - points[i - 1].y) * height)));
            }
        }
        return lengths;
    }

    std::ostringstream svg;
    Page page{svg};
    std::optional<SkewT> diagram;
};

/// For the default limits.
double pressureAt(Point at)
{
    return 1050 * std::pow(100.0 / 1050, (at.y - 0.07) / 0.83);
}

double temperatureAt(Point at)
{
    return -40 + 80 * ((at.x - 0.08) / 0.82 - (at.y - 0.07) / 0.83 / 1.125);
}

TEST(Clip, KeepsTheVisiblePartInItsDirection)
{
    const std::pair<Line, std::optional<Line>> cases[] = {
        {{{0, 0}, {1, 1}}, Line{{0, 0}, {1, 1}}},
        {{{0.5, 0.5}, {0.5, 3}}, Line{{0.5, 0.5}, {0.5, 1}}},
        {{{2, 0.25}, {-2, 0.25}}, Line{{1, 0.25}, {0, 0.25}}},
        {{{-1, -1.5}, {3, 2.5}}, Line{{0.5, 0}, {1, 0.5}}},
        {{{-1, 2}, {3, 2}}, std::nullopt},
        {{{-1, 0.5}, {0.5, 2}}, std::nullopt},
        {{{NAN, 0.5}, {0.5, 0.5}}, std::nullopt},
        {{{0.5, 0.5}, {INFINITY, 0.5}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clip(c.first), c.second) << "case " << &c - cases;
}

TEST_F(Diagram, PlacesUsableSamplesOnTheSkewedAxes)
{
    const Column pres = {1050, 500, missingValue, 700, 600, NAN, 50, -5, 850};
    const Column tdry = {-40, -10, 0, missingValue, NAN, 0, -60, 0, 90};
    const Column dewPoint = {INFINITY, missingValue, 0, -3};
    draw({}, {.pres = pres, .tdry = tdry, .dewPoint = dewPoint});

    const Drawing& drawing = page.drawing();
    ASSERT_EQ(drawing.temperatures.size(), 2U);
    EXPECT_EQ(drawing.temperatures[0].at, (Point{0.08, 0.07}));
    EXPECT_NEAR(pressureAt(drawing.temperatures[1].at), 500, 1e-9);
    EXPECT_NEAR(temperatureAt(drawing.temperatures[1].at), -10, 1e-9);
    ASSERT_EQ(drawing.dewPoints.size(), 1U);
    EXPECT_NEAR(temperatureAt(drawing.dewPoints[0].at), -3, 1e-9);
}

TEST_F(Diagram, AddedSamplesAreDrawnAtOnceAndKept)
{
    SkewT& skewT = draw();
    for (const double value : {10.0, missingValue}) {
        skewT.drawTdry(850, value);
        skewT.drawDp(850, value);
        skewT.drawWind(850, value, 90);
    }
    for (int drawings = 0; drawings < 2; ++drawings, skewT.resize()) {
        EXPECT_EQ(page.drawing().temperatures.size(), 1U);
        EXPECT_EQ(page.drawing().dewPoints.size(), 1U);
        EXPECT_EQ(page.drawing().symbols.size(), 1U);
    }
}

TEST_F(Diagram, LabelsTheVisibleBackgroundLines)
{
    draw();
    EXPECT_THAT(labels(Colour::Blue), ElementsAre("-110", "-100", "-90", "-80", "-70", "-60", "-50", "-40",
                                                  "-30", "-20", "-10", "0", "10", "20", "30"));
    EXPECT_THAT(labels(Colour::Grey),
                ElementsAre("0.1", "0.2", "0.4", "1", "2", "3", "5", "8", "12", "16", "20", "30", "40"));
    EXPECT_EQ(labels(Colour::Green).size(), 16U);
    EXPECT_EQ(labels(Colour::Black).back(), "label");

    draw({.pmax = 150});
    EXPECT_THAT(labels(Colour::Green), IsEmpty());
    EXPECT_THAT(labels(Colour::Grey), IsEmpty());
}

TEST_F(Diagram, DrawsOnlyTheIsobarsWithinTheLimits)
{
    const struct {
        double pmin, pmax;
        const char *first, *last;
        std::size_t count;
    } cases[] = {
        {100, 1050, " 100", "1000", 10}, {150, 1050, " 200", "1000", 9}, {50, 1000, " 100", "1000", 10},
        {600, 1000, " 600", "1000", 9},  {890, 1000, " 900", "1000", 6}, {960, 1000, " 960", "1000", 5},
        {992, 1000, " 992", "1000", 9},
    };
    for (const auto& c : cases) {
        draw({.pmin = c.pmin, .pmax = c.pmax});
        const auto isobars = labels(Colour::Red);
        ASSERT_EQ(isobars.size(), c.count) << c.pmin;
        EXPECT_EQ(isobars.front(), c.first);
        EXPECT_EQ(isobars.back(), c.last);
    }
}

TEST_F(Diagram, CurvesFollowTheirPhysics)
{
    draw();
    const auto curveEndingAt = [&](Colour colour, const std::string& label) {
        for (const DereRADUText& text : page.drawing().texts) {
            for (const DereRADUPolyline& curve : page.drawing().polylines) {
                if (text.text == label && curve.colour == colour && curve.points.back() == text.at)
                    return curve.points;
            }
        }
        throw std::runtime_error("no curve " + label);
    };

    // Poisson's equation; the ends are cut from chords.
    for (const Point point : curveEndingAt(Colour::Black, "30"))
        EXPECT_NEAR((temperatureAt(point) + 273.15) * std::pow(1000 / pressureAt(point), 0.288), 303.15, 0.1);

    // The Magnus formula.
    for (const Point point : curveEndingAt(Colour::Grey, "8")) {
        const double t = temperatureAt(point);
        const double e = 6.112 * std::exp(17.67 * t / (t + 243.5));
        EXPECT_NEAR(622 * e / (pressureAt(point) - e), 8, 0.1);
    }

    // The tables give about -61.5 °C at 200 hPa for a wet-bulb potential temperature of 20 °C.
    const Point top = curveEndingAt(Colour::Green, " 20").back();
    EXPECT_NEAR(pressureAt(top), 200, 1e-6);
    EXPECT_NEAR(temperatureAt(top), -61.5, 1);
}

TEST_F(Diagram, BarbsShowTheNearestFiveKnots)
{
    // The staff is 40 pixels, a pennant two sides of 12, and a feather is drawn out and back.
    const std::pair<double, std::vector<long>> cases[] = {
        {0, {40}},
        {1.2, {40}},
        {2.57, {40, 5, 5}},
        {5.14, {40, 10, 10}},
        {12, {40, 10, 10, 10, 10, 5, 5}},
        {25.72, {40, 12, 12, 3}},
        {59.16, {40, 12, 12, 12, 12, 3, 10, 10, 5, 5}},
        {-1e300, {40}},
        {501, {}},
        {INFINITY, {}},
    };
    for (const auto& [speed, strokes] : cases) {
        drawWinds({500}, {speed}, 30);
        EXPECT_EQ(barbStrokes(), strokes) << speed;
    }
}

TEST_F(Diagram, StaffsPointIntoTheWindWithFeathersClockwise)
{
    const struct {
        double direction, east, north;
    } cases[] = {{0, 0, 1}, {90, 1, 0}, {225, -0.7071, -0.7071}, {360, 0, 1}, {540, 0, -1}};
    for (const auto& c : cases) {
        drawWinds({500}, {5.14}, c.direction);
        const auto& barb = page.drawing().polylines.front().points;
        EXPECT_NEAR((barb.at(1).x - barb[0].x) * width, 40 * c.east, 0.01) << c.direction;
        EXPECT_NEAR((barb[1].y - barb[0].y) * height, 40 * c.north, 0.01) << c.direction;
        EXPECT_NEAR((barb.at(2).x - barb[1].x) * width, 10 * c.north, 0.01) << c.direction;
    }
}

TEST_F(Diagram, EachSegmentShowsItsLowestWind)
{
    // Two segments meet at 324 hPa.
    const Column pres = {90, 200, 300, 320, 500, 1000, 1060};
    const Column wspd = {5, 5, 5, 1e9, 5, 5, 5};
    drawWinds(pres, wspd, 0, 2);
    ASSERT_EQ(page.drawing().symbols.size(), 2U);
    EXPECT_NEAR(pressureAt(page.drawing().symbols[0].at), 1000, 1e-9);
    EXPECT_NEAR(pressureAt(page.drawing().symbols[1].at), 300, 1e-9);

    drawWinds(pres, wspd, 0, 0);
    EXPECT_THAT(barbStrokes(), IsEmpty());
}

TEST_F(Diagram, ZoomsToTheSelectionAndBack)
{
    SkewT& skewT = draw();
    page.selection = {.left = 0.5, .right = 2, .bottom = 0.2, .top = 0.4};
    skewT.zoomin();
    EXPECT_NEAR(skewT.limits().tmin, temperatureAt({0.5, 0.2}), 1e-9);
    EXPECT_NEAR(skewT.limits().tmax, temperatureAt({0.9, 0.2}), 1e-9);
    EXPECT_NEAR(skewT.limits().pmin, pressureAt({0, 0.4}), 1e-9);
    EXPECT_NEAR(skewT.limits().pmax, pressureAt({0, 0.2}), 1e-9);
    EXPECT_THAT(labels(Colour::Red), ElementsAre(" 450", " 500", " 550", " 600", " 650", " 700"));

    skewT.zoomin();
    skewT.unzoom();
    EXPECT_EQ(skewT.limits(), Limits());
    EXPECT_EQ(labels(Colour::Red).size(), 10U);
}

TEST_F(Diagram, IgnoresAZoomThatLeavesNothing)
{
    SkewT& skewT = draw();
    for (const Box& box :
         {Box{0.5, 0.5, 0.2, 0.4}, Box{0.92, 0.99, 0.2, 0.4}, Box{0.2, 0.4, 0.92, 0.99},
          Box{0.5, 0.5005, 0.2, 0.4}, Box{0.2, 0.4, 0.5, 0.5001}, Box{NAN, 1, 0, 1}, Box{0, 1, 0, 1}}) {
        page.selection = box;
        skewT.zoomin();
        EXPECT_EQ(skewT.limits(), Limits()) << box.left << ' ' << box.bottom;
    }
}

TEST_F(Diagram, BadLimitsFallBackAndExtremeOnesStayFinite)
{
    for (const Limits& bad :
         {Limits{.pmin = 0}, Limits{.pmin = 1050}, Limits{.pmin = NAN}, Limits{.pmax = 1e300},
          Limits{.tmin = 40}, Limits{.tmax = 961}, Limits{.tmin = -INFINITY}})
        EXPECT_EQ(draw(bad).limits(), Limits());

    const Column values = {500, 1e-300, 1e300};
    for (const Limits& odd : {Limits{.pmin = 5e-324}, Limits{.pmax = 1e5}, Limits{.pmax = 200},
                              Limits{1e18, 1e18 + 128}, Limits{0, 5e-324}, Limits{.pmin = 1050 - 1e-12}})
        EXPECT_EQ(draw(odd, {values, values, values, values, values}).limits(), odd);
    EXPECT_THAT(svg.str(), Not(HasSubstr("nan")));
    EXPECT_THAT(svg.str(), Not(HasSubstr("inf")));
}

TEST(SkewTOptions, ComeFromTheConfiguration)
{
    Registry registry;
    VeyraConfigSet config(registry);
    config.set("SkewTtmin", -50);
    const SkewTOptions options(config);
    EXPECT_EQ(options.limits, (Limits{-50, 40, 100, 1050}));
    EXPECT_THAT((std::vector{options.width, options.height, options.barbs}), ElementsAre(1000, 700, 20));
}

TEST(SkewTMetFormulas, UseTheirOwnPotentialTemperature)
{
    using F = SkewTMetFormulas;
    for (const double p : {900.0, 400.0, 200.0, 100.0}) {
        EXPECT_NEAR(F::theta_dry(250, p), 250 * std::pow(1000 / p, 0.28537338), 0.01) << p;
        EXPECT_NEAR(F::t_sat(F::theta_e(240, 240, p), p), 240, 0.01) << p;
    }
    EXPECT_NEAR(F::lcl_pres(293.15, 283.15, 1000), 860, 2);
    EXPECT_EQ(F::lcl_pres(280, 281, 1000), 0);
}

} // namespace
} // namespace veyra::skewt
