#include "core/wmo/CodeFigures.h"

#include "core/met/Thermo.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace veyra::wmo {

namespace {

int rounded(double value)
{
    return clampedInt(std::round(value));
}

bool isPressure(double p)
{
    return p > 0 && p <= 1100;
}

/// The Marsden square of the ten-degree bands counted from 1 at the equator and at Greenwich.
int marsdenSquare(char qc, int latBand, int lonBand)
{
    constexpr int polarBand = 9;
    const bool north = qc == '1' || qc == '7';
    const bool west = qc == '5' || qc == '7';
    const int inRow = west ? lonBand : 37 - lonBand;
    if (north && latBand == polarBand)
        return 900 + inRow;
    return (north ? 0 : 299) + 36 * (latBand - 1) + inRow;
}

} // namespace

std::string figures(double value, int width)
{
    const double whole = std::round(value);
    if (whole >= 0 && whole < std::pow(10, width))
        return stringFormat("%0*d", width, clampedInt(whole));
    return std::string(width, '/');
}

std::string PPP(double p)
{
    if (p >= 100)
        return wholePPP(p);
    // In tenths "000" is read as 100 hPa, so neither end of the range may round to it.
    const int tenths = rounded(10 * p);
    return tenths > 0 ? figures(std::min(tenths, 999), 3) : "///";
}

std::string wholePPP(double p)
{
    return isPressure(p) ? figures(rounded(p) % 1000, 3) : "///";
}

std::string PP(double p)
{
    if (!isPressure(p))
        return "//";
    const int whole = rounded(p);
    if (whole >= 1000)
        return "00";
    return figures(whole >= 100 ? whole / 10 : whole, 2);
}

std::string TTT(double t)
{
    if (!(std::abs(t) < 99.95))
        return "///";
    const int tenths = rounded(10 * std::abs(t));
    return figures(tenths / 2 * 2 + (t < 0 ? 1 : 0), 3);
}

std::string DD(double t, double rh)
{
    const double depression = dewPtDepression(t, rh);
    if (!std::isfinite(depression) || depression < 0)
        return "//";
    if (depression <= 5)
        return figures(10 * depression, 2);
    const int whole = rounded(depression);
    return figures(whole < 6 ? 50 : 50 + std::min(whole, 49), 2);
}

std::string ddfff(double speed, double direction)
{
    const int knots = rounded(knotsPerMetrePerSecond * speed);
    if (!(speed >= 0 && knots < 500 && direction >= 0 && direction <= 360))
        return "/////";
    if (knots == 0)
        return "00000";

    const double units = std::fmod(direction, 10);
    const bool carriesFive = units > 2.5 && units <= 7.5;
    const int tens = clampedInt(direction / 10) + (units > 7.5 ? 1 : 0);
    // "00" without the carried five would be a calm.
    return figures(tens == 0 && !carriesFive ? 36 : tens, 2) + figures(knots + (carriesFive ? 500 : 0), 3);
}

std::string hhh(double height, double p)
{
    if (!(height > -499.5 && height < 100000))
        return "///";
    if (height < 0)
        return figures(500 - height, 3);
    return figures(rounded(p > 500 ? height : height / 10) % 1000, 3);
}

std::string nn(int number)
{
    return figures(number % 10 * 11, 2);
}

bool isPosition(double lat, double lon)
{
    return std::abs(lat) <= 90 && std::abs(lon) <= 180;
}

char quadrant(double lat, double lon)
{
    if (lon >= 0)
        return lat >= 0 ? '1' : '3';
    return lat >= 0 ? '7' : '5';
}

std::string marsden(double lat, double lon)
{
    if (!isPosition(lat, lon))
        return "/////";
    const int latDegrees = rounded(10 * std::abs(lat)) / 10;
    const int lonDegrees = rounded(10 * std::abs(lon)) / 10;
    // The pole and the date line belong to the last band.
    const int square = marsdenSquare(quadrant(lat, lon), std::min(latDegrees / 10 + 1, 9),
                                     std::min(lonDegrees / 10 + 1, 18));
    return figures(square, 3) + figures(latDegrees % 10, 1) + figures(lonDegrees % 10, 1);
}

std::string GeoRegion(double lat, double lon)
{
    // The steps follow the Pacific coast of Central America.
    constexpr struct {
        double southOf, westOf;
    } easternPacific[] = {{8.75, -70}, {10, -83.5}, {14, -84.5}, {17.5, -90}, {INFINITY, -100}};

    if (lon > 40)
        return "PA";
    for (const auto& corner : easternPacific)
        if (lat <= corner.southOf && lon < corner.westOf)
            return "PN";
    return "NT";
}

} // namespace veyra::wmo
