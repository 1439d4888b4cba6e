#pragma once

#include "core/util/Missing.h"

#include <QLineF>
#include <QSize>
#include <QString>
#include <QVector>

#include <optional>

// What a station model shows and where, in pixels from the station with y growing downwards.
namespace veyra {

enum class TEXT_TYPE { TEXT_TDRY = 0, TEXT_DP = 1, TEXT_PRESHT = 2, TEXT_TIME = 3 };

/// One sounding at one level.
struct StationModel {
    double windSpeed = missingValue;     ///< knots
    double windDirection = missingValue; ///< degrees from north that the wind comes from
    double temperature = missingValue;   ///< °C
    double dewPoint = missingValue;      ///< °C
    double pressureOrHeight = missingValue;
    bool isPressure = false;       ///< hPa when set, else m
    std::optional<int> launchTime; ///< 100 × hour + minute

    /// Empty when there is nothing to show.
    [[nodiscard]] QString text(TEXT_TYPE type) const;

    /// The strokes of shaft, pennants and barbs; none for a calm or a wind that is missing or absurd.
    [[nodiscard]] QVector<QLineF> windFlag(double shaftLength) const;
};

/// Places the four texts around the station, clear of the wind flag.
class TextSectors {
public:
    TextSectors(double windDirection, double radius);

    /// Where the baseline of a text of that size starts.
    [[nodiscard]] QPoint origin(TEXT_TYPE type, QSize textSize) const;

private:
    int _windSector;
    double _radius;
};

} // namespace veyra
