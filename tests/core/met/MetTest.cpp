#include "core/met/DerivedArrays.h"
#include "core/met/Earth.h"
#include "core/met/MetFormulas.h"
#include "core/met/Thermo.h"
#include "core/met/Wind.h"
#include "core/util/Missing.h"

#include <gmock/gmock.h>

#include <cmath>

namespace veyra {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using Met = MetFormulas;

TEST(Wind, BlowsFromItsDirection)
{
    const struct {
        double speed, direction, u, v;
    } cases[] = {
        {5, 36.8699, -3, -4}, {10, 90, -10, 0}, {10, 180, 0, 10}, {10, 270, 10, 0}, {5, 359.9999, 0, -5}};
    for (const auto& c : cases) {
        EXPECT_NEAR(UandV(c.speed, c.direction).u, c.u, 1e-3);
        EXPECT_NEAR(UandV(c.speed, c.direction).v, c.v, 1e-3);
        EXPECT_NEAR(SpeedDir(c.u, c.v).speed, c.speed, 1e-9);
        EXPECT_NEAR(SpeedDir(c.u, c.v).direction, c.direction, 1e-3);
    }
    EXPECT_EQ(SpeedDir(0, 0).direction, 0);
}

TEST(Earth, DegreesAndTheDateLine)
{
    EXPECT_NEAR(kmperdeglat(45), 111.13, 0.01);
    EXPECT_NEAR(kmperdeglon(60), 55.80, 0.01);
    EXPECT_NEAR(wrapLongitude(-179.99 - 179.99), 0.02, 1e-9);
    EXPECT_EQ(wrapLongitude(181), -179);
    EXPECT_EQ(wrapLongitude(180), 180);
}

TEST(Thermo, SaturationOverWaterAgreesWithTheSteamTables)
{
    // Vapour pressures over plane water (hPa), supercooled below 0 °C.
    for (const auto& [t, e] : {std::pair{-40.0, 0.1905},
                               {-20.0, 1.256},
                               {0.0, 6.112},
                               {20.0, 23.39},
                               {30.0, 42.47},
                               {40.0, 73.85}})
        EXPECT_NEAR(saturationVapourPressure(t), e, e * 0.002) << t;
    for (double t = -100; t <= 50; t += 2.5)
        EXPECT_NEAR(saturationTemperature(saturationVapourPressure(t)), t, 1e-6) << t;
    EXPECT_TRUE(std::isnan(saturationTemperature(0)));
    EXPECT_TRUE(std::isnan(saturationTemperature(-1)));
}

TEST(Thermo, DewPointIsFiniteAndNeverAboveTheTemperature)
{
    // 20 °C and 50 % give a dew point of 9.3 °C in the psychrometric tables.
    EXPECT_NEAR(dewPt(20, 50), 9.3, 0.05);
    EXPECT_NEAR(rh(20, 9.3), 50.1, 0.2);
    EXPECT_NEAR(dewPt(20, 100), 20, 1e-9);
    EXPECT_EQ(dewPt(30, 150), 30);
    EXPECT_EQ(dewPt(20, 0), dewPt(20, 0.1));
    EXPECT_EQ(dewPt(20, -5), dewPt(20, 0.1));
    // A dew point read back as a humidity gives that humidity again, down to the coldest air aloft.
    for (const double t : {-90.0, -65.0, -40.0, -10.0, 5.0, 40.0})
        for (const double humidity : {0.5, 5.0, 50.0, 99.0})
            EXPECT_NEAR(rh(t, dewPt(t, humidity)), humidity, humidity * 1e-6) << t << " " << humidity;
}

TEST(Thermo, HydrostaticsOfTheStandardAtmosphere)
{
    // 1013.25 hPa and 15 °C at sea level, 898.75 hPa and 8.5 °C at 1000 m.
    EXPECT_NEAR(deltaZ(1013.25, 898.75, 15, 8.5, 0, 0), 1000, 0.3);
    EXPECT_NEAR(hydroP(898.75, 8.5, 15, 0, 0, 1000, 0), 1013.25, 0.15);
    EXPECT_NEAR(hydroP(1000, 20, 20, 80, 80, 100, 0), 1011.63, 0.005);
    EXPECT_NEAR(Tv(1000, 30, 100), 308.2, 0.25);
    EXPECT_NEAR(qsatw(293.15, 1000), 0.01489, 2e-5);
}

TEST(MetFormulas, MixingRatioAndItsTemperatureAreInverse)
{
    // 20 °C saturates at 14.9 g/kg at 1000 hPa.
    EXPECT_NEAR(Met::w_sat(293.15, 1000), 14.9, 0.05);
    for (const double t : {183.15, 233.15, 273.15, 313.15})
        EXPECT_NEAR(Met::t_mr(700, Met::w_sat(t, 700)), t, 1e-6) << t;
}

TEST(MetFormulas, LiftsAParcel)
{
    for (const double p : {1000, 700, 400, 200, 100}) {
        EXPECT_NEAR(Met::theta_to_t(Met::theta_dry_taylor_series(250, p), p), 250, 0.01) << p;
        EXPECT_NEAR(Met::t_sat(Met::theta_e(240, 240, p), p), 240, 0.02) << p;
    }
    EXPECT_NEAR(Met::t_sat(Met::theta_e(290, 290, 150), 150), 290, 0.02);
    EXPECT_NEAR(Met::theta_dry(253.15, 500), 308.59, 0.01);
    // 20 °C with a dew point of 9.3 °C (50 %), read off a thermodynamic diagram.
    EXPECT_NEAR(Met::lcl_temp(293.15, 282.45), 280.1, 0.1);
    EXPECT_NEAR(Met::lcl_pres(293.15, 50, 1000), 852, 2);
    EXPECT_NEAR(Met::theta_e(293.15, 282.45, 1000), 314.5, 0.3);
    EXPECT_NEAR(Met::t_wet(293.15, 1000, 50), 286.95, 0.15);
    EXPECT_EQ(Met::theta_e(280, 281, 900), Met::theta_e(280, 280, 900));
}

TEST(DerivedArrays, ARowWithoutItsInputsIsMissing)
{
    const std::vector<double> t = {20, missingValue, 20, 20, -300};
    const std::vector<double> rh = {50, 50, -999.5, NAN, 50};
    const std::vector<double> p(5, 1000);
    const auto onlyFirst = [](double value) {
        return ElementsAre(DoubleNear(value, 0.05), missingValue, missingValue, missingValue, missingValue);
    };
    EXPECT_THAT(mrArray(t, rh, p), onlyFirst(7.36));
    EXPECT_THAT(tvArray(t, rh, p), onlyFirst(294.47));
    EXPECT_THAT(thetaVArray(tvArray(t, rh, p), p), onlyFirst(294.47));
    EXPECT_THAT(thetaEArray(t, dpArray(t, rh), p), onlyFirst(314.5));
    EXPECT_NEAR(thetaArray(t, p)[0], 293.15, 1e-9);
    EXPECT_EQ(makeDp(t, rh)[2], dewPt(20, 0.1));
    EXPECT_THAT(floatFromDouble(std::vector{1.0, 2.0, missingValue}, true), ElementsAre(-999, 2, 1));
}

} // namespace
} // namespace veyra
