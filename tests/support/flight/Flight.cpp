#include "support/flight/Flight.h"

#include "support/flight/Faults.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veyra::test {

namespace {

constexpr double gravity = 9.80665;
constexpr double earthRadius = 6371000;
constexpr double metresPerDegree = earthRadius * std::numbers::pi / 180;

constexpr double cabinPres = 840;
constexpr double cabinTdry = 25;
constexpr double cabinRh = 8;
constexpr double aircraftSpeed = 120;

/// The last frame is still being sent when the sonde hits the surface.
constexpr double secondsLostAtSplash = 0.4;

/// A first-order sensor after `dt`, during which its input went evenly from `before` to `after`.
double lagged(double reading, double before, double after, double timeConstant, double dt)
{
    const double decay = std::exp(-dt / timeConstant);
    return after + (reading - before) * decay - (after - before) * timeConstant / dt * (1 - decay);
}

double wrappedLongitude(double lon)
{
    return std::remainder(lon, 360);
}

/// Where the sonde is and what its sensors show, stepped through time.
class Sonde {
public:
    Sonde(const FlightPlan& plan, bool ascending) : _plan(plan), _rising(ascending)
    {
        _air = airAtHeight(plan.startHeight.value_or(ascending ? 10 : 13000));
        _tdry = _air.tdry;
        _drift = {_air.u, _air.v};
        if (plan.cabinWarm && !ascending) {
            _cabinTdry = cabinTdry - _air.tdry;
            _cabinRh = cabinRh - _air.rh;
            _cabinSpeed = aircraftSpeed;
        }
    }

    void flyTo(double time)
    {
        while (time - _time > 1e-9)
            advance(std::min(time - _time, 0.5));
    }

    /// Flies on to burst or to the surface, and gives the time of that.
    double flyToEnd(double surface)
    {
        while (_rising ? _air.height < _plan.burstHeight : _air.height > surface) {
            advance(0.5);
            if (!_rising && _air.height <= surface)
                return _time - (_air.height - surface) / verticalSpeed(_air);
        }
        return _time;
    }

    [[nodiscard]] Record truth() const
    {
        return {.time = _time,
                .pres = _air.pres,
                .tdry = _air.tdry,
                .rh = _air.rh,
                .wspd = _air.wspd,
                .wdir = _air.wdir,
                .dz = verticalSpeed(_air),
                .lon = wrappedLongitude(_lon),
                .lat = _lat,
                .alt = _air.height,
                .gpsAlt = earthRadius * _air.height / (earthRadius - _air.height),
                .sats = 9,
                .windError = 0.2};
    }

    [[nodiscard]] Record reading() const
    {
        Record record = truth();
        record.tdry = _tdry + _cabinTdry;
        record.rh += _cabinRh * std::exp(-_time / 8);
        const Wind wind{_drift.u, _drift.v + _cabinSpeed * std::exp(-_time / 1.2)};
        record.wspd = wind.speed();
        record.wdir = wind.direction();
        return record;
    }

private:
    [[nodiscard]] double verticalSpeed(const Air& air) const
    {
        if (_rising)
            return 5 + 0.4 * std::sin(air.height / 1500);
        constexpr double mass = 0.4;
        constexpr double dragArea = 0.61 * 0.0676;
        return -std::sqrt(2 * mass * gravity / (air.density * dragArea)) * (_plan.fastFall ? 1.8 : 1);
    }

    /// Forced convection: the time constant goes with the mass flow past the sensor to the power -0.6.
    [[nodiscard]] static double thermometerTimeConstant(const Air& air, double speed)
    {
        return 0.88 * std::pow(8.6 / (air.density * std::abs(speed)) * 223 / (air.tdry + 273.15), 0.6);
    }

    void advance(double dt)
    {
        const Air middle = airAtHeight(_air.height + verticalSpeed(_air) * dt / 2);
        const double speed = verticalSpeed(middle);
        const Air next = airAtHeight(_air.height + speed * dt);

        const double timeConstant = thermometerTimeConstant(middle, speed);
        _cabinTdry *= std::exp(-dt / timeConstant);
        _tdry = _plan.sensorLag ? lagged(_tdry, _air.tdry, next.tdry, timeConstant, dt) : next.tdry;
        if (_plan.sensorLag && !_rising) {
            const double inertia = -speed / gravity;
            _drift = {lagged(_drift.u, _air.u, next.u, inertia, dt),
                      lagged(_drift.v, _air.v, next.v, inertia, dt)};
        } else {
            _drift = {next.u, next.v};
        }

        _lat += middle.v * dt / metresPerDegree;
        _lon += middle.u * dt / (metresPerDegree * std::cos(_lat * std::numbers::pi / 180));
        _air = next;
        _time += dt;
        if (_plan.descentAfterBurst && _air.height >= _plan.burstHeight)
            _rising = false;
    }

    const FlightPlan& _plan;
    bool _rising;
    double _time = 0;
    Air _air;
    double _lat = _plan.lat;
    double _lon = _plan.lon;
    double _tdry = 0;
    Wind _drift;
    // What the cabin adds to the readings.
    double _cabinTdry = 0;
    double _cabinRh = 0;
    double _cabinSpeed = 0;
};

double recordTime(double index, double interval)
{
    return std::round(index * interval * 100) / 100;
}

void addPrelaunch(Flight& flight, double interval)
{
    Record record = flight.launch;
    record.dz = 0;
    if (!flight.ascending) {
        record.pres = std::max(cabinPres, record.pres);
        record.tdry = cabinTdry;
        record.rh = cabinRh;
    }
    for (int i = -20; i < 0; ++i) {
        record.time = recordTime(i, interval);
        flight.prelaunch.push_back(record);
    }
}

void addFloating(Flight& flight, double interval)
{
    const Air air = airAtHeight(0);
    Record truth = flight.truth.back();
    truth.dz = truth.alt = truth.gpsAlt = 0;
    truth.pres = air.pres;
    truth.tdry = air.tdry;
    truth.rh = air.rh;
    while (truth.time < flight.splashTime + flight.plan.floatingSeconds) {
        truth.time = recordTime(static_cast<double>(flight.records.size()), interval);
        const double swell = 0.15 * std::sin(truth.time);
        flight.truth.push_back(truth);
        flight.records.push_back(
            {.time = truth.time, .pres = air.pres + swell, .tdry = air.tdry + 0.8, .rh = 98, .sats = 0});
    }
}

Flight fly(const FlightPlan& plan, bool ascending)
{
    Flight flight;
    flight.plan = plan;
    flight.ascending = ascending;

    Sonde sonde(plan, ascending);
    flight.launch = sonde.truth();
    double duration = Sonde(sonde).flyToEnd(ascending ? flight.launch.alt : plan.groundHeight);
    if (!ascending || plan.descentAfterBurst) {
        flight.splashTime = duration;
        duration -= secondsLostAtSplash;
    }

    double interval = 1 / plan.rate.value_or(ascending ? 1 : 4);
    auto count = static_cast<std::size_t>(std::max(duration, 0.0) / interval) + 1;
    if (plan.recordCount > 0) {
        count = plan.recordCount;
        interval = duration / std::max(static_cast<double>(count - 1), 1.0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const double time = recordTime(static_cast<double>(i), interval);
        sonde.flyTo(time);
        flight.truth.emplace_back(sonde.truth()).time = time;
        flight.records.emplace_back(sonde.reading()).time = time;
    }

    addPrelaunch(flight, interval);
    if (!ascending && plan.floatingSeconds > 0)
        addFloating(flight, interval);
    disturb(flight);
    return flight;
}

} // namespace

Record Flight::truthAt(double time) const
{
    const auto after = std::ranges::lower_bound(truth, time, {}, &Record::time);
    if (after == truth.begin() || after == truth.end())
        return after == truth.end() ? truth.back() : truth.front();

    Record record = after[-1];
    const double share = (time - record.time) / (after->time - record.time);
    for (const auto quantity : {&Record::time, &Record::pres, &Record::tdry, &Record::rh, &Record::wspd,
                                &Record::dz, &Record::lat, &Record::alt, &Record::gpsAlt})
        record.*quantity = std::lerp(record.*quantity, (*after).*quantity, share);
    record.lon = wrappedLongitude(record.lon + share * std::remainder(after->lon - record.lon, 360));
    record.wdir = std::fmod(record.wdir + share * std::remainder(after->wdir - record.wdir, 360) + 360, 360);
    return record;
}

Flight drop(const FlightPlan& plan)
{
    return fly(plan, false);
}

Flight ascent(const FlightPlan& plan)
{
    return fly(plan, true);
}

} // namespace veyra::test
