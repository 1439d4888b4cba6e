// What the controller hands on to its sounding.
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/qc/Sounding.h"
#include "core/tempdecode/TempDecode.h"

namespace veyra {

bool EditorControl::isValid() const
{
    return _sounding && _sounding->isValid();
}

std::string EditorControl::getSndfileErrorMsg() const
{
    return _sounding ? _sounding->getSndfileErrorMsg() : std::string();
}

const TempDecode& EditorControl::tempDecode() const
{
    static const TempDecode none;
    return isValid() ? _sounding->tempDecode() : none;
}

bool EditorControl::QCready() const
{
    return isValid() && _sounding->QCavail();
}

int EditorControl::rawVersion() const
{
    return _sounding->RawVersion();
}

int EditorControl::QCversion() const
{
    return _sounding->QCversion();
}

void EditorControl::changeRawVer()
{
    _sounding->changeRawVer();
}

const Series* EditorControl::getSeries(const Id& id) const
{
    return isValid() ? _sounding->getSeries(id) : nullptr;
}

const Series* EditorControl::getAltitudeSeries() const
{
    return isValid() ? _sounding->getAltSeries() : nullptr;
}

const Series* EditorControl::getLatitudeSeries() const
{
    return getSeries(_config.boolValue("ReportObservedPos") ? seriesId::qcGpsLat : seriesId::qcLat);
}

const Series* EditorControl::getLongitudeSeries() const
{
    return getSeries(_config.boolValue("ReportObservedPos") ? seriesId::qcGpsLon : seriesId::qcLon);
}

bool EditorControl::setDataAtt(const Id& id, double time, Value::AttributeType attribute, bool set)
{
    return _sounding->setDataAtt(id, time, attribute, set);
}

double EditorControl::QClastDataTime() const
{
    return _sounding->QClastDataTime();
}

double EditorControl::MaxLastDataTime() const
{
    return _sounding->maxLastDataTime();
}

SndMetaData EditorControl::getSndMetaData(bool current) const
{
    return current ? _sounding->getSndMetaData() : _sounding->getOrigSndMetaData();
}

SndMetaData EditorControl::stationMetaData() const
{
    SndMetaData meta = getSndMetaData(true);
    if (soundingType() == SoundingType::Wmo) {
        const TempDecode& message = tempDecode();
        meta.BSN = message.bsn().empty() ? SndMetaData().BSN : message.bsn();
        meta.callSign = message.callSign();
    }
    return meta;
}

bool EditorControl::ascending() const
{
    return _sounding->getSndMetaData().ascending;
}

std::string EditorControl::description() const
{
    return _sounding->description();
}

SoundingType EditorControl::soundingType() const
{
    return _sounding->soundingType();
}

int EditorControl::windRate() const
{
    return _sounding->windRate();
}

std::string EditorControl::derivedSndFile() const
{
    return _sounding->derivedSndFile();
}

std::optional<double> EditorControl::estLaunchAlt() const
{
    return _sounding->estLaunchAlt();
}

std::optional<double> EditorControl::estTermAlt() const
{
    return _sounding->estTermAlt();
}

double EditorControl::getSfcAlt() const
{
    return _sounding->getSfcAlt();
}

std::optional<double> EditorControl::getRawTermPres() const
{
    return _sounding->getRawTermPres();
}

int EditorControl::numRhChan() const
{
    return _sounding->numRhChan();
}

bool EditorControl::rhHeatingOn() const
{
    return _sounding->rhHeatingOn();
}

int EditorControl::RHselection() const
{
    return _sounding->RHselection();
}

void EditorControl::selectRH(int channel)
{
    _sounding->selectRH(channel);
}

} // namespace veyra
