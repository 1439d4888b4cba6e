#pragma once

#include "core/model/LaunchParameter.h"

#include <cstdint>
#include <string>

namespace veyra {

/// Everything known about a sounding besides its series.
struct SndMetaData {
    LaunchParameter launchPres;   ///< hPa
    LaunchParameter launchTdry;   ///< °C
    LaunchParameter launchRH;     ///< %
    LaunchParameter launchWspd;   ///< m/s
    LaunchParameter launchWdir;   ///< degrees
    LaunchParameter launchAlt;    ///< m
    LaunchParameter launchGpsAlt; ///< m
    LaunchParameter launchLat;    ///< degrees north
    LaunchParameter launchLon;    ///< degrees east

    std::string callSign = "//// ";

    // Launch date and time (UTC), as the reader gave them.
    int sec = 0;
    int min = 0;
    int hour = 0;
    int day = 0;
    int month = 0;
    int year = 0;

    std::string WMOequipType = "/";
    std::string WMOsondeType = "//";
    std::string WMOtrackingType = "//";
    std::string WMOradCorrection = "0";

    bool ascending = true;
    std::int64_t launchTime = 0; ///< seconds since 1970

    std::string agency;
    std::string platformType;
    std::string platformId;
    std::string sondeId;
    std::string sondeModel;
    std::string comments;
    std::string project;
    std::string flight;
    std::string siteId;
    std::string sysOperator;
    std::string dataType;
    std::string BSN = "99999"; ///< WMO block and station number

    double ptuWindTimeDiff = 0; ///< seconds between the PTU and the wind measurement of one record

    std::string launchObsSource;
    std::string launchObsTime;          ///< hh:mm:ss, as written in the file
    std::int64_t unixLaunchObsTime = 0; ///< seconds since 1970

    std::string filename;
    std::string dropName;
};

} // namespace veyra
