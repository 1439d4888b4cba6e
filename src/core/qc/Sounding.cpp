#include "core/qc/Sounding.h"

#include "core/model/Summary.h"
#include "core/qc/Overrides.h"
#include "core/qc/SummaryTopics.h"
#include "core/readers/SoundingFileFactory.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

namespace veyra {

using namespace seriesId;

namespace {

/// The reader's reason, and the format that the file was taken for: a file that one reader claims may well
/// be another's. The reason is the last line, after the warnings on what the reader had read till then.
std::string refusal(const SoundingFile& reader)
{
    std::string reason = reader.getErrorMsg().empty() ? "Sounding file is invalid" : reader.getErrorMsg();
    while (!reason.empty() && reason.back() == '\n')
        reason.pop_back();
    return reason + " (read as " + std::string(reader.formatName()) + ")";
}

/// Samples per second, from the median step between the times of the present ones. Nothing without two.
std::optional<int> measuredRate(const Series& series)
{
    std::vector<double> steps;
    std::optional<double> previous;
    for (const Value& sample : series) {
        if (isMissing(sample.data()))
            continue;
        if (previous && sample.time() > *previous)
            steps.push_back(sample.time() - *previous);
        previous = sample.time();
    }
    if (steps.empty())
        return std::nullopt;
    const auto median = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::ranges::nth_element(steps, median);
    return std::max(1, clampedInt(std::floor(1 / *median + 0.5)));
}

} // namespace

Sounding::Sounding(const std::string& fileName, std::istream* stream, ConfigSet& config, Summary& summary)
    : _config(config), _summary(summary)
{
    std::istringstream noInput;
    auto reader = SoundingFileFactory::newSoundingFile(config, fileName, stream ? *stream : noInput);
    if (!reader) {
        _sndFileErrorMsg = "Unrecognized file type";
        return;
    }
    _sndFileErrorMsg = reader->getErrorMsg();
    _sndFileSummaryInfo = reader->getSummaryInfo();
    if (!reader->isValid()) {
        _sndFileErrorMsg = refusal(*reader);
        return;
    }

    _sndFile = std::move(reader);
    _sensorType = sensorTypeOf(_sndFile->thermoSensor());
    _observation.emplace(*_sndFile);
    _measuredWindRate = measuredRate(_sndFile->sWspd());
    _sndFile->releaseRecords();
    _sndMetaData = _observation->getSndMetaData();
    if (numRhChan() > 1 && !rhHeatingOn())
        _rhSelection = config.intValue("RHchoice");
}

Sounding::Attributes Sounding::attributes() const
{
    Attributes all(_attributeMap.begin(), _attributeMap.end());
    all.insert(all.end(), _sndFile->mw41metadata().begin(), _sndFile->mw41metadata().end());
    return all;
}

int Sounding::windRate() const
{
    const bool stated = soundingType() == SoundingType::Kortu && _sndFile->kortuWindRate() > 0;
    return stated ? _sndFile->kortuWindRate() : _measuredWindRate.value_or(2);
}

Series* Sounding::getAltSeries()
{
    if (_config.boolValue("SetHtsMissing")) {
        _summary.addIfNotPresent(topic::userModifications, "Set heights to missing box checked");
        return getSeries(qcAltMissing);
    }
    return getSeries(!descending() || endsAtKnownSurface() ? qcAltUp : qcAltDn);
}

bool Sounding::endsAtKnownSurface() const
{
    return _config.boolValue("DropsondeHitSfc", true) && !_config.boolValue("SfcAltUnknown") &&
           !_endsInMidAir;
}

double Sounding::getSfcAlt()
{
    if (!descending())
        return _sndMetaData.launchAlt.value();
    const auto altitude = surfaceAltitudeOverride(_config);
    if (const auto given = userOverride(_config, "SfcAltOverride"); given && !altitude) {
        const std::string problem =
            stringFormat("The surface altitude override %gm is impossible: it was not used.", *given);
        if (!contains(_qcErrorMsg, problem))
            reportError(problem);
    }
    if (altitude)
        _summary.addIfNotPresent(topic::userModifications,
                                 stringFormat("Surface altitude override set to %.1fm", *altitude));
    return altitude.value_or(0);
}

std::optional<double> Sounding::estLaunchAlt() const
{
    const Series* heights = getSeries(qcAltUp);
    if (!heights || heights->empty() || !heights->front().testAttribute(Value::Flight))
        return std::nullopt;
    return heights->front().data();
}

std::optional<double> Sounding::estTermAlt() const
{
    const Series* heights = getSeries(qcAltDn);
    if (!heights || heights->length() < 2)
        return std::nullopt;
    const bool skipSurface = heights->back().testAttribute(Value::Surface) && heights->length() > 2;
    return heights->data(heights->lastIndex() - (skipSurface ? 1 : 0));
}

std::optional<double> Sounding::getRawTermPres() const
{
    const Series* pres = getSeries(qcPres);
    if (!_config.boolValue("DropsondeHitSfc") || !pres || pres->empty() ||
        !pres->back().testAttribute(Value::Surface))
        return std::nullopt;
    return pres->back().data();
}

void Sounding::reportError(std::string_view problem)
{
    _qcErrorMsg += "- " + std::string(problem) + "\n";
}

void Sounding::reportFailedPoints(const std::string& topic, std::string_view check, int count)
{
    _summary.addItem(topic, "Points which failed the " + std::string(check) + ": ", count);
}

} // namespace veyra
