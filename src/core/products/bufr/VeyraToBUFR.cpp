#include "core/products/bufr/VeyraToBUFR.h"

#include "core/levels/Levels.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Numbers.h"
#include "core/util/UtcTime.h"
#include "core/wmo/AbrHeader.h"

#include <iterator>

namespace veyra {

namespace {

/// Part B's a4 (WMO code table 0265) in code table 0 02 003, which orders the same kinds of equipment
/// otherwise. 9 (other systems) has no figure there, and is missing.
double equipmentType(std::optional<int> a4)
{
    // clang-format off
    constexpr double byA4[] = {
        0,  // pressure instrument associated with wind measuring equipment
        1,  // optical theodolite
        2,  // radiotheodolite
        3,  // radar
        14, // pressure instrument associated with wind measuring equipment, but the pressure element failed
        4,  // VLF-Omega
        5,  // Loran-C
        6,  // wind profiler
        7,  // satellite navigation
    };
    // clang-format on
    if (!a4 || *a4 < 0 || *a4 >= static_cast<int>(std::size(byA4)))
        return missingValue;
    return byA4[*a4];
}

} // namespace

void VeyraToBUFR::process(const SndMetaData& metadata, EditorControl::Attributes attributes,
                          const Levels* levels, const Profile& profile)
{
    _metadata = metadata;
    _attributes = std::move(attributes);
    _system = systemOfMetadata();
    findLaunchPosition(levels);

    const bool resample = findAttribute("ResampleBufr").value_or("").starts_with('1');
    _samples = bufr::prepareSamples(profile, levels, _metadata.ascending, resample);
    walk();
}

void VeyraToBUFR::processMessage(const SndMetaData& metadata, EditorControl::Attributes attributes,
                                 const TempDecode& message)
{
    using enum TempDecode::WMO_MESSAGE_TYPE;
    _metadata = metadata;
    _attributes = std::move(attributes);
    _fromMessage = true;
    findLaunchPosition(nullptr);

    _attributes["BSN"] = message.bsn().empty() ? "99999" : message.bsn();
    _metadata.callSign = message.callSign();
    placeLaunch(message);
    takeWhatTheMessageStates(message);
    // As "TempMsgType" numbers them.
    const TempDecode::WMO_MESSAGE_TYPE type = message.messageType();
    _attributes["TempMsgType"] = type == Temp ? "0" : type == TempShip ? "1" : type == TempMobil ? "2" : "";
    _samples = bufr::messageSamples(message, _metadata.ascending);
    walk();
}

/// Its sounding system and part B's measuring equipment (where a figure is "/", the message does not know
/// it), its sea temperature and a drop's mission line hold over the metadata and the options, which stand
/// only where the message is silent.
void VeyraToBUFR::takeWhatTheMessageStates(const TempDecode& message)
{
    _system = systemOfMetadata();
    if (const auto& stated = message.soundingSystem()) {
        const auto code = [](std::optional<int> figure) { return figure ? double(*figure) : missingValue; };
        _system = {.sondeType = code(stated->sondeType),
                   .radiationCorrection = code(stated->radiationCorrection),
                   .trackingTechnique = code(stated->trackingTechnique)};
    }
    if (const auto& equipment = message.measuringEquipment())
        _equipment = equipmentType(equipment->type);
    _seaTemperature = message.seaTemperature().value_or(missingValue);
    if (!message.aircraft().empty())
        _attributes["ACagency"] = message.aircraft();
    if (const auto number = message.observationNumber())
        _attributes["ObsNum"] = std::to_string(*number);
}

/// Section 1 needs the whole date, which the data leave to what the message names: no year or month, and no
/// day where its day is "//". Section 1 then takes that of the processing. Where its launch time is coded
/// "/", the data name no launch, and section 1 gives the nominal day and hour.
void VeyraToBUFR::placeLaunch(const TempDecode& message)
{
    UtcTime launch = message.launchDate(processingTime());
    _dayOfMessage = message.dayOfMonth() > 0;
    _launchOfMessage = !message.launchTimeMissing();
    if (!_dayOfMessage) {
        const UtcTime processed = fromUnixTime(processingTime());
        launch.year = processed.year;
        launch.month = processed.month;
        launch.day = processed.day;
    }
    _metadata.year = launch.year;
    _metadata.month = launch.month;
    _metadata.day = launch.day;
    _metadata.hour = launch.hour;
    _metadata.min = launch.minute;
    _metadata.sec = launch.second;
}

void VeyraToBUFR::walk()
{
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
    const UtcTime time{launch.year, launch.month, launch.day, launch.hour, launch.min, launch.sec};
    return {.category = verticalSoundings,
            .subCategory = _metadata.ascending ? ascent : tempDrop,
            .centre = findNumber("BufrOrigCenter").value_or(missingCentre),
            .time = time};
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
