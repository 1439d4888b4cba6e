#pragma once

#include "db/SoundingDB.h"

namespace veyra {

/// An entry of the synoptic window's level chooser.
struct StationLevel {
    using enum SoundingDB::LEVEL_TYPE;

    const char* name;
    SoundingDB::LEVEL_TYPE type;
    bool showsPressure = false; ///< in place of the height
};

inline constexpr StationLevel stationLevels[] = {
    {"1 mb", StationLevel::Mb1},
    {"2 mb", StationLevel::Mb2},
    {"3 mb", StationLevel::Mb3},
    {"5 mb", StationLevel::Mb5},
    {"7 mb", StationLevel::Mb7},
    {"10 mb", StationLevel::Mb10},
    {"20 mb", StationLevel::Mb20},
    {"30 mb", StationLevel::Mb30},
    {"50 mb", StationLevel::Mb50},
    {"70 mb", StationLevel::Mb70},
    {"100 mb", StationLevel::Mb100},
    {"150 mb", StationLevel::Mb150},
    {"200 mb", StationLevel::Mb200},
    {"250 mb", StationLevel::Mb250},
    {"300 mb", StationLevel::Mb300},
    {"400 mb", StationLevel::Mb400},
    {"500 mb", StationLevel::Mb500},
    {"700 mb", StationLevel::Mb700},
    {"850 mb", StationLevel::Mb850},
    {"925 mb", StationLevel::Mb925},
    {"1000 mb", StationLevel::Mb1000},
    {"Surface", StationLevel::Surface, true},
    {"150m Wind", StationLevel::Wind150m},
    {"DLM Wind", StationLevel::DeepLayerWind, true},
    {"MBL Wind", StationLevel::BoundaryLayerWind, true},
    {"Max Wind", StationLevel::MaxWind},
    {"Tropopause", StationLevel::Tropopause},
};

} // namespace veyra
