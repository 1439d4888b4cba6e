#include "core/control/MessageCompletion.h"

#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/levels/Levels.h"
#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"
#include "core/util/UtcTime.h"
#include "core/wmo/WMO.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr int defaultIcaoIndex = 1;

/// The heading is dated for the moment when the message is likely to go out.
constexpr int transmissionDelay = 120;

std::vector<WMOsection*> sections(EditorControl& control, int number)
{
    return control.wmo() ? control.wmo()->findSection(number) : std::vector<WMOsection*>();
}

Levels::Position headingPosition(const EditorControl& control)
{
    const SndMetaData meta = control.getSndMetaData(true);
    if (meta.launchLat.avail(false) && meta.launchLon.avail(false))
        return {meta.launchLat.value(), meta.launchLon.value()};
    return control.levels()->highestPos().value_or(Levels::Position{0, 0});
}

using Words = std::vector<std::string_view>;

/// Where `run` stands in `words`, when it does so exactly once; at the end of them only, with `atEnd`.
std::optional<std::size_t> onlyPlaceOf(const Words& run, const Words& words, bool atEnd)
{
    std::optional<std::size_t> found;
    for (std::size_t at = 0; at + run.size() <= words.size(); ++at) {
        const auto start = words.begin() + static_cast<std::ptrdiff_t>(at);
        if (!std::equal(run.begin(), run.end(), start) || (atEnd && at + run.size() != words.size()))
            continue;
        if (found)
            return std::nullopt;
        found = at;
    }
    return found;
}

} // namespace

MessageCompletion MessageCompletion::fromOptions(const ConfigSet& config)
{
    MessageCompletion completion;
    completion.agency = config.text("ACagency");
    completion.storm = config.text("MissionStorm");
    completion.mission = config.text("MissionId");
    completion.obsNum = config.intValue("ObsNum");
    completion.remarks.aev = RevisionInfo::aev();
    completion.remarks.atcf = config.text("AtcfId");
    completion.heading.icao = icaoOffices(config)[icaoIndex(config)];
    completion.heading.ttaaiiOverride = config.text("AbrHdrOvr");
    completion.heading.setTime(processingTime() + transmissionDelay);
    return completion;
}

std::string MessageCompletion::text61616() const
{
    return uppered(stringFormat("%-5.5s %-5.5s %-12.12s OB %02d", agency.c_str(), storm.c_str(),
                                mission.c_str(), obsNum < 1 ? 99 : obsNum));
}

void MessageCompletion::add61616(EditorControl& control) const
{
    for (WMOsection* section : sections(control, WMOsection::nationalNumber))
        set61616(*section, text61616());
}

void MessageCompletion::add62626(EditorControl& control) const
{
    DropRemarks written = remarks;
    written.text = uppered(remarks.text);
    written.atcf = uppered(remarks.atcf);
    for (WMOsection* section : sections(control, WMOsection::nationalNumber))
        set62626(*section, written, *control.levels(), control.getSndMetaData(true));
}

void MessageCompletion::UpdateAbrHeader(EditorControl& control) const
{
    const auto headings = sections(control, WMOsection::headingNumber);
    if (headings.empty())
        return;

    const auto [lat, lon] = headingPosition(control);
    AbrHeader placed = heading;
    placed.icao = uppered(heading.icao);
    placed.ttaaiiOverride = uppered(heading.ttaaiiOverride);
    placed.lat = lat;
    placed.lon = lon;
    placed.create(*headings.front());
}

void MessageCompletion::apply(EditorControl& control) const
{
    if (!control.wmo() || control.ascending())
        return;
    add61616(control);
    add62626(control);
    UpdateAbrHeader(control);
}

std::vector<std::string> icaoOffices(const ConfigSet& config)
{
    return {config.text("OptIcao"), "KNHC", "KBIX", "KISX", "KHIK", "KTRR", "KWBC"};
}

int icaoIndex(const ConfigSet& config)
{
    const int index = config.intValue("IcaoIndex", defaultIcaoIndex);
    return index >= 0 && index < std::ssize(icaoOffices(config)) ? index : defaultIcaoIndex;
}

std::string icaoIndexWarning(const ConfigSet& config)
{
    const int given = config.intValue("IcaoIndex", defaultIcaoIndex);
    const int used = icaoIndex(config);
    if (given == used)
        return {};
    return stringFormat("*** Warning: IcaoIndex %d is not in the list of offices, using %s", given,
                        icaoOffices(config)[used].c_str());
}

std::optional<std::string> carryEdit(std::string_view coded, std::string_view edited,
                                     std::string_view recoded)
{
    const Words from = splitWords(coded, " ");
    const Words to = splitWords(recoded, " ");
    const Words mine = splitWords(edited, " ");

    // Recoding replaces the words from[head, from.size() - tail) by to[head, to.size() - tail).
    const std::size_t shorter = std::min(from.size(), to.size());
    std::size_t head = 0;
    while (head < shorter && from[head] == to[head])
        ++head;
    std::size_t tail = 0;
    while (head + tail < shorter && from[from.size() - 1 - tail] == to[to.size() - 1 - tail])
        ++tail;
    if (head == from.size() && head == to.size())
        return std::string(edited);
    if (head == 0)
        return std::nullopt;

    // The old run with the word before it and the one after it, or the end of the group.
    const auto at = [](const Words& words, std::size_t index) {
        return words.begin() + static_cast<std::ptrdiff_t>(index);
    };
    const Words context(at(from, head - 1), at(from, from.size() - tail + (tail > 0 ? 1 : 0)));
    const auto found = onlyPlaceOf(context, mine, tail == 0);
    if (!found)
        return std::nullopt;

    std::vector<std::string> words(at(mine, 0), at(mine, *found + 1));
    words.insert(words.end(), at(to, head), at(to, to.size() - tail));
    words.insert(words.end(), at(mine, *found + 1 + (from.size() - tail - head)), mine.end());
    return joined(words, " ");
}

std::string completeMessage(EditorControl& control)
{
    if (!control.wmo() || control.ascending())
        return {};
    MessageCompletion::fromOptions(control.getConfigSet()).apply(control);
    return icaoIndexWarning(control.getConfigSet());
}

} // namespace veyra
