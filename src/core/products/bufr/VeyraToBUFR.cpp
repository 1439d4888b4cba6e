#include "core/products/bufr/VeyraToBUFR.h"

#include "core/levels/Levels.h"
#include "core/util/Numbers.h"
#include "core/wmo/AbrHeader.h"

namespace veyra {

void VeyraToBUFR::process(const SndMetaData& metadata, EditorControl::Attributes attributes,
                          const Levels* levels, const Profile& profile)
{
    _metadata = metadata;
    _attributes = std::move(attributes);
    findLaunchPosition(levels);

    const bool resample = findAttribute("ResampleBufr").value_or("").starts_with('1');
    _samples = bufr::prepareSamples(profile, levels, _metadata.ascending, resample);

    for (const auto& [descriptor, handler] : _actions) {
        if (handler)
            (this->*handler)(descriptor);
        else
            _message.appendMissing(descriptor);
    }
}

std::string VeyraToBUFR::save()
{
    const std::string heading = findNumber("BufrAddAbrHdr").value_or(0) != 0 ? makeBufrHeader() : "";
    return heading + _message.encode(section1());
}

void VeyraToBUFR::findLaunchPosition(const Levels* levels)
{
    if (_metadata.launchLat.avail(false) && _metadata.launchLon.avail(false)) {
        _launchLat = _metadata.launchLat.value();
        _launchLon = _metadata.launchLon.value();
    } else if (!_metadata.ascending && levels && levels->highestPos()) {
        _launchLat = levels->highestPos()->lat;
        _launchLon = levels->highestPos()->lon;
    }
}

std::optional<std::string> VeyraToBUFR::findAttribute(const std::string& name) const
{
    const auto found = _attributes.find(name);
    return found == _attributes.end() ? std::nullopt : std::optional(found->second);
}

std::optional<int> VeyraToBUFR::findNumber(const std::string& name) const
{
    // Read as a decimal, since a large option is printed like "1e+06".
    const auto number = leadingNumber(findAttribute(name).value_or(""));
    return number ? std::optional(clampedInt(*number)) : std::nullopt;
}

bufr::Section1 VeyraToBUFR::section1() const
{
    // Common Code Table C-13. TEMP, TEMP SHIP and TEMP MOBIL follow each other, as in "TempMsgType".
    constexpr int verticalSoundings = 2;
    constexpr int temp = 4;
    constexpr int tempDrop = 7;
    constexpr int missingCentre = 65535;

    const int type = findNumber("TempMsgType").value_or(-1);
    const int ascent = type >= 0 && type <= 2 ? temp + type : 0;
    const SndMetaData& launch = _metadata;
    return {.category = verticalSoundings,
            .subCategory = _metadata.ascending ? ascent : tempDrop,
            .centre = findNumber("BufrOrigCenter").value_or(missingCentre),
            .time = {launch.year, launch.month, launch.day, launch.hour, launch.min, launch.sec}};
}

std::string VeyraToBUFR::makeBufrHeader() const
{
    const AbrHeader heading{.icao = findAttribute("BufrOrigCenterICAO").value_or("KWBC"),
                            .day = _metadata.day,
                            .hour = _metadata.hour,
                            .minute = _metadata.min,
                            .lat = _metadata.launchLat.value(),
                            .lon = _metadata.launchLon.value(),
                            .ttaaiiOverride = findAttribute("BufrAbrHdr").value_or("IUDA01")};
    return heading.build() + "\r\r\n";
}

} // namespace veyra
