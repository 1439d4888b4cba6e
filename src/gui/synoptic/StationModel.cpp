#include "gui/synoptic/StationModel.h"

#include "core/util/Numbers.h"

#include <cmath>
#include <numbers>

namespace veyra {

namespace {

using enum TEXT_TYPE;

constexpr double weakestWind = 0.1;    ///< knots
constexpr double strongestWind = 1000; ///< knots

constexpr int sectorCount = 16;
constexpr double sectorAngle = 360.0 / sectorCount;

struct TextPlace {
    int sector; ///< counted counterclockwise from east
    bool hangs; ///< below its anchor; otherwise it stands on it
};

constexpr bool T = true;
constexpr bool B = false;

/// For each sector that the shaft can lie in.
constexpr TextPlace textPlaces[sectorCount][4] = {
    // temperature, dew point, pressure or height, time
    {{5, B}, {9, T}, {2, B}, {14, T}},  // 0
    {{7, B}, {10, T}, {0, T}, {13, T}}, // 1
    {{7, B}, {9, T}, {1, T}, {14, T}},  // 2
    {{6, B}, {9, T}, {1, B}, {14, T}},  // 3
    {{6, B}, {9, T}, {1, B}, {14, T}},  // 4
    {{6, T}, {9, T}, {0, B}, {14, T}},  // 5
    {{7, T}, {10, T}, {0, B}, {13, T}}, // 6
    {{5, B}, {9, T}, {2, B}, {14, T}},  // 7
    {{5, B}, {9, T}, {2, B}, {14, T}},  // 8
    {{5, B}, {8, B}, {2, B}, {15, T}},  // 9
    {{6, B}, {9, B}, {1, B}, {15, T}},  // 10
    {{6, B}, {9, T}, {1, B}, {14, T}},  // 11
    {{6, B}, {9, T}, {1, B}, {14, T}},  // 12
    {{6, B}, {8, T}, {1, B}, {14, B}},  // 13
    {{5, B}, {8, T}, {2, B}, {15, B}},  // 14
    {{5, B}, {9, T}, {2, B}, {14, T}},  // 15
};

bool isKnown(double value)
{
    return !isMissing(value) && std::isfinite(value);
}

/// Degrees counterclockwise from east, 0 to 360.
double shaftAngle(double windDirection)
{
    const double angle = std::fmod(450 - windDirection, 360);
    return angle < 0 ? angle + 360 : angle;
}

QPointF xyang(QPointF from, double angle, double length)
{
    const double radians = 3.14159 * angle / 180;
    return from + QPointF(std::cos(radians), -std::sin(radians)) * length;
}

QString temperatureText(double value)
{
    return isKnown(value) ? QString::fromStdString(formatFixed(value, 1)) : QString();
}

QString threeDigits(double value)
{
    return QString::fromStdString(formatFixed(std::abs(std::round(value)), 0)).rightJustified(3, '0');
}

/// From 900 hPa on the last three digits in tenths, below that whole hectopascals.
QString pressureText(double pressure)
{
    if (isMissing(pressure))
        return {};
    const double tenths = std::round(pressure * 10);
    const double code = tenths >= 10000 ? tenths - 10000 : tenths >= 9000 ? tenths - 9000 : pressure;
    return code >= 0 && code <= 999 ? threeDigits(code) : "ERR";
}

QString heightText(double height)
{
    return isKnown(height) && height >= 0 ? threeDigits(height) : QString();
}

} // namespace

QString StationModel::text(TEXT_TYPE type) const
{
    switch (type) {
    case TEXT_TDRY:
        return temperatureText(temperature);
    case TEXT_DP:
        return temperatureText(dewPoint);
    case TEXT_PRESHT:
        return isPressure ? pressureText(pressureOrHeight) : heightText(pressureOrHeight);
    case TEXT_TIME:
        return launchTime ? QString::number(*launchTime).rightJustified(4, '0') : QString();
    }
    return {};
}

QVector<QLineF> StationModel::windFlag(double shaftLength) const
{
    if (!isKnown(windDirection) || !(windSpeed >= weakestWind && windSpeed <= strongestWind))
        return {};

    const double barb = 0.2 * shaftLength;
    const double pennantSide = barb / 0.8660249615191342;
    const double shaft = shaftAngle(windDirection);

    QVector<QLineF> strokes;
    QPointF pen;
    const auto draw = [&](double turn, double length) {
        strokes.append({pen, xyang(pen, shaft + turn, length)});
        pen = strokes.back().p2();
    };

    draw(0, shaftLength);
    double knots = windSpeed;
    for (; knots >= 50; knots -= 50) {
        draw(-120, pennantSide);
        draw(120, pennantSide);
    }
    if (windSpeed >= 50)
        draw(180, barb / 3);
    for (const double step : {10.0, 5.0}) {
        for (; knots >= step; knots -= step) {
            draw(-90, barb * step / 10);
            draw(90, barb * step / 10);
            pen = xyang(pen, shaft + 180, barb / 2);
        }
    }
    return strokes;
}

TextSectors::TextSectors(double windDirection, double radius)
    : _windSector(clampedInt(shaftAngle(windDirection) / sectorAngle) % sectorCount), _radius(radius)
{
}

QPoint TextSectors::origin(TEXT_TYPE type, QSize textSize) const
{
    const TextPlace& place = textPlaces[_windSector][static_cast<int>(type)];
    const double radians = (place.sector + 0.5) * sectorAngle * std::numbers::pi / 180;
    const bool endsAtAnchor = type == TEXT_TDRY || type == TEXT_DP;
    return {clampedInt(std::cos(radians) * _radius - (endsAtAnchor ? textSize.width() : 0)),
            clampedInt(-std::sin(radians) * _radius + (place.hangs ? textSize.height() : 0))};
}

} // namespace veyra
