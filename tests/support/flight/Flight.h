#pragma once

#include "core/util/Missing.h"
#include "core/util/UtcTime.h"
#include "support/flight/Atmosphere.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A sonde flown through the analytic atmosphere: `drop()` is a flawless one, and
// `drop({.noise = 1, .cabinWarm = true, .spikes = 0.01})` one that needs quality control.
// Formats.h prints a flight as an input file.
namespace veyra::test {

struct FlightPlan {
    /// m. Unset: 13,000 for a drop, which ends in the sea, and 10 for an ascent.
    std::optional<double> startHeight = std::nullopt;
    /// m, for an ascent.
    double burstHeight = 30000;
    /// m: where a drop ends, on land so high. Only the sea floats a sonde.
    double groundHeight = 0;
    /// An ascent goes on through its descent by parachute.
    bool descentAfterBurst = false;

    /// Of the launch. A drop drifts about 0.05 degrees east, so 179.98 takes it across the meridian.
    double lat = 16.25;
    double lon = -58.5;
    UtcTime launchTime{2024, 9, 12, 17, 42, 10};

    /// Records per second. Unset: 4 for a drop and 1 for an ascent.
    std::optional<double> rate = std::nullopt;
    /// Exactly so many records from launch to the end of the flight, in place of a rate. Times are whole
    /// hundredths of a second, so a flight holds at most a hundred records a second.
    std::size_t recordCount = 0;

    /// 1 gives standard deviations of 0.03 hPa, 0.05 °C, 0.3 % and 0.1 m/s.
    double noise = 0;
    /// Of the noise and the planted faults. The same plan gives the same flight everywhere.
    std::uint64_t seed = 1;
    /// The thermometer lags as an RS41's does, and a falling sonde follows the wind with its inertia.
    bool sensorLag = false;

    /// A drop starts with the cabin's temperature and humidity and the aircraft's speed.
    bool cabinWarm = false;
    /// The share of records with a PTU error, and again with a GPS error. Their values are wrong.
    double checksumErrors = 0;
    /// The share of records with a spike, for each of pressure, temperature and wind. No spike has another
    /// one or a checksum error next to it.
    double spikes = 0;
    /// The parachute fails, and the sonde falls 1.8 times as fast.
    bool fastFall = false;
    /// A drop goes on for so long on the sea, without GPS.
    double floatingSeconds = 0;

    std::string sondeId = "241530117";
    std::string project = "TRADEWIND";
    std::string flightId = "RF07";
};

struct Record {
    double time = 0;                 ///< s since launch
    double pres = missingValue;      ///< hPa
    double tdry = missingValue;      ///< °C
    double rh = missingValue;        ///< %
    double wspd = missingValue;      ///< m/s
    double wdir = missingValue;      ///< degrees
    double dz = missingValue;        ///< m/s, upward
    double lon = missingValue;       ///< -180 to 180
    double lat = missingValue;       ///< degrees north
    double alt = missingValue;       ///< geopotential, m
    double gpsAlt = missingValue;    ///< geometric, m
    double sats = missingValue;      ///< satellites in use
    double windError = missingValue; ///< m/s
    bool ptuError = false;
    bool gpsError = false;
};

struct Spike {
    double Record::*quantity; ///< &Record::pres, &Record::tdry or &Record::wspd
    std::size_t index;        ///< in `Flight::records`
    double time;
};

/// A plain value: a test may edit it before printing it, and every printer writes `missingValue` in its
/// format's own way.
struct Flight {
    FlightPlan plan;
    bool ascending = false;

    /// What the aircraft or the surface station measured at time 0, without error.
    Record launch;
    /// The sonde in the cabin or on the ground, at negative times.
    std::vector<Record> prelaunch;
    /// What the sonde sent, from time 0 on.
    std::vector<Record> records;
    /// The air and the sonde's place at the time of each record.
    std::vector<Record> truth;
    std::vector<Spike> spikes;
    /// When the sonde hit the surface, about half a second after its last record in the air; missing for an
    /// ascent that ends at burst.
    double splashTime = missingValue;

    /// Between two records it is interpolated, and beyond the ends it is that of the end.
    [[nodiscard]] Record truthAt(double time) const;
    /// The launch in seconds since 1970.
    [[nodiscard]] std::int64_t launchUnixTime() const { return toUnixTime(plan.launchTime); }
};

/// A 400 g sonde under a parachute of 676 cm² with a drag coefficient of 0.61: 13 km take 12 minutes.
[[nodiscard]] Flight drop(const FlightPlan& plan = {});

/// A balloon that rises at about 5 m/s.
[[nodiscard]] Flight ascent(const FlightPlan& plan = {});

} // namespace veyra::test
