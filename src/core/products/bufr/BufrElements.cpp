// The value of every element.
#include "core/met/Earth.h"
#include "core/met/Thermo.h"
#include "core/products/bufr/VeyraToBUFR.h"
#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra {

namespace {

/// What the sixteen bits of the replication factor can count.
constexpr std::size_t maxLevels = 65534;

double codeFigure(const std::string& text, int unspecified)
{
    if (text.empty())
        return unspecified;
    const auto figure = leadingInt(text);
    return figure ? *figure : missingValue;
}

double shifted(double value, double offset)
{
    return isMissing(value) ? missingValue : value + offset;
}

double displacement(double position, double origin)
{
    return isMissing(origin) ? missingValue : shifted(position, -origin);
}

/// Whole degrees. 0 is kept for a calm, which is any speed that is sent as 0.0 m/s; north is 360.
double windDirection(const bufr::Sample& sample)
{
    if (std::round(sample.wspd * 10) == 0)
        return 0;
    const double degrees = std::round(sample.wdir);
    if (degrees < 0 || degrees > 360)
        return missingValue;
    return degrees == 0 && sample.wspd > 0 ? 360 : degrees;
}

} // namespace

VeyraToBUFR::SoundingSystem VeyraToBUFR::systemOfMetadata() const
{
    // 9: no radiosonde, system unknown or not specified. The manufacturer corrects a radiosonde for solar
    // and infrared radiation (4), and a dropsonde not at all. 19: tracking technique not specified.
    return {.sondeType = codeFigure(_metadata.WMOsondeType, 9),
            .radiationCorrection = _metadata.ascending ? 4.0 : 0.0,
            .trackingTechnique = codeFigure(_metadata.WMOtrackingType, 19)};
}

std::optional<int> VeyraToBUFR::blockAndStation() const
{
    const std::string text = findAttribute("BSN").value_or("");
    return text.size() == 5 && allDigits(text) && text != "99999" ? parseInt(text) : std::nullopt;
}

void VeyraToBUFR::bufr_001081_sernumber(int descriptor)
{
    _message.append(descriptor, _metadata.sondeId);
}

void VeyraToBUFR::bufr_002017_algorithms(int descriptor)
{
    // The manufacturer corrects a radiosonde for solar radiation and time lag.
    _message.append(descriptor, _metadata.ascending ? 3 : 0);
}

void VeyraToBUFR::bufr_025061_softwareid(int descriptor)
{
    _message.append(descriptor, "Veyra" + RevisionInfo::aev());
}

void VeyraToBUFR::bufr_002191_geocalc(int descriptor)
{
    // Heights are calculated from pressure.
    _message.append(descriptor, 0);
}

void VeyraToBUFR::bufr_001001_wmoblock(int descriptor)
{
    const auto number = blockAndStation();
    _message.append(descriptor, number ? *number / 1000 : missingValue);
}

void VeyraToBUFR::bufr_001002_wmostation(int descriptor)
{
    const auto number = blockAndStation();
    _message.append(descriptor, number ? *number % 1000 : missingValue);
}

void VeyraToBUFR::bufr_001011_stationid(int descriptor)
{
    // The defaults of the option, and of a sounding that has not been through quality control.
    const bool placeholder = _metadata.callSign == "CALL" || _metadata.callSign == SndMetaData().callSign;
    _message.append(descriptor, placeholder ? "" : _metadata.callSign);
}

void VeyraToBUFR::bufr_001023_obsnum(int descriptor)
{
    const int number = findNumber("ObsNum").value_or(0);
    _message.append(descriptor, number < 1 ? 99 : number);
}

void VeyraToBUFR::bufr_001006_aircraftid(int descriptor)
{
    _message.append(descriptor, findAttribute("ACagency").value_or(""));
}

void VeyraToBUFR::bufr_002011_sondetype(int descriptor)
{
    _message.append(descriptor, _system.sondeType);
}

void VeyraToBUFR::bufr_002013_solarcorr(int descriptor)
{
    _message.append(descriptor, _system.radiationCorrection);
}

void VeyraToBUFR::bufr_002014_tracktech(int descriptor)
{
    _message.append(descriptor, _system.trackingTechnique);
}

void VeyraToBUFR::bufr_002003_equiptype(int descriptor)
{
    _message.append(descriptor, _equipment);
}

void VeyraToBUFR::bufr_022043_seatemp(int descriptor)
{
    _message.append(descriptor, isMissing(_seaTemperature) ? missingValue : toKelvin(_seaTemperature));
}

void VeyraToBUFR::bufr_008021_timesig(int descriptor)
{
    // The time that follows is that of the launch.
    _message.append(descriptor, 18);
}

void VeyraToBUFR::bufr_004001_year(int descriptor)
{
    _message.append(descriptor, _fromMessage ? missingValue : _metadata.year);
}

void VeyraToBUFR::bufr_004002_month(int descriptor)
{
    _message.append(descriptor, _fromMessage ? missingValue : _metadata.month);
}

void VeyraToBUFR::bufr_004003_day(int descriptor)
{
    _message.append(descriptor, _dayOfMessage && _launchOfMessage ? _metadata.day : missingValue);
}

void VeyraToBUFR::bufr_004004_hour(int descriptor)
{
    _message.append(descriptor, _launchOfMessage ? _metadata.hour : missingValue);
}

void VeyraToBUFR::bufr_004005_minute(int descriptor)
{
    _message.append(descriptor, _launchOfMessage ? _metadata.min : missingValue);
}

void VeyraToBUFR::bufr_004006_second(int descriptor)
{
    _message.append(descriptor, _launchOfMessage ? _metadata.sec : missingValue);
}

void VeyraToBUFR::bufr_005001_lat(int descriptor)
{
    _message.append(descriptor, _launchLat);
}

void VeyraToBUFR::bufr_006001_lon(int descriptor)
{
    _message.append(descriptor, _launchLon);
}

void VeyraToBUFR::bufr_007007_relheight(int descriptor)
{
    _message.append(descriptor, _metadata.launchAlt.usableValue());
}

void VeyraToBUFR::bufr_031001_nshearlevels(int descriptor)
{
    _message.append(descriptor, 0);
}

void VeyraToBUFR::bufr_031002_nplevels(int descriptor)
{
    if (_samples.size() > maxLevels)
        throw std::length_error(
            stringFormat("%zu levels, but a BUFR message holds at most %zu", _samples.size(), maxLevels));
    _message.append(descriptor, static_cast<double>(_samples.size()));
}

/// From the lowest level up, whichever way the sonde went.
void VeyraToBUFR::bufr_303054_plevels(int)
{
    constexpr std::size_t elementsPerLevel = 10;
    _message.reserve(elementsPerLevel * (_samples.size() + 1));
    const auto append = [this](const bufr::Sample& sample) { appendLevel(sample); };
    if (_metadata.ascending)
        std::for_each(_samples.begin(), _samples.end(), append);
    else
        std::for_each(_samples.rbegin(), _samples.rend(), append);
}

void VeyraToBUFR::appendLevel(const bufr::Sample& sample)
{
    const double east = displacement(sample.lon, _launchLon);
    const bool hasDewPoint = !isMissing(sample.tdry) && !isMissing(sample.rh);

    _message.append(4086, shifted(sample.time, 1)); // the launch values stand at -1 s
    _message.append(8042, sample.flags);
    _message.append(7004, isMissing(sample.pres) ? missingValue : 100 * sample.pres);
    _message.append(10009, sample.alt);
    _message.append(5015, displacement(sample.lat, _launchLat));
    _message.append(6015, isMissing(east) ? missingValue : wrapLongitude(east));
    _message.append(12101, isMissing(sample.tdry) ? missingValue : toKelvin(sample.tdry));
    const double dewPoint = !isMissing(sample.dp) ? sample.dp
                            : hasDewPoint         ? dewPt(sample.tdry, sample.rh)
                                                  : missingValue;
    _message.append(12103, isMissing(dewPoint) ? missingValue : toKelvin(dewPoint));
    _message.append(11001, windDirection(sample));
    _message.append(11002, sample.wspd);
}

} // namespace veyra
