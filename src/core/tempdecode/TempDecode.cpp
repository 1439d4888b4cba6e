#include "core/tempdecode/TempDecode.h"

#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "core/util/TextInput.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace veyra {

namespace {

constexpr std::string_view messageTypeNames[] = {"UNKNOWN", "TEMP", "TEMP SHIP", "TEMP DROP", "TEMP MOBIL"};

constexpr std::string_view levelNames[] = {"generic",          "surface",       "mandatory",
                                           "significant",      "tropopause",    "maxwind",
                                           "150mlayerwind",    "deeplayerwind", "meanblwind",
                                           "lastwindheight",   "releasepoint",  "splashpointwindinteg",
                                           "splashpointrawgps"};

constexpr std::string_view fieldNames[] = {"pres", "tdry", "dp", "wspd", "wdir", "height", "va", "vb"};

template <typename Enum>
std::string_view nameOf(std::span<const std::string_view> names, Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : "unknown";
}

/// SOH, STX, ETX and EOT, with which a switching system frames a bulletin and its text.
bool isTransmissionControl(char c)
{
    return c >= '\x01' && c <= '\x04';
}

/// The section indicators, which a line end may cut in two.
constexpr std::string_view indicators[] = {"21212", "31313", "41414", "51515", "52525", "53535",
                                           "54545", "55555", "56565", "57575", "58585", "59595",
                                           "61616", "62626", "63636", "64646", "65656", "66666",
                                           "67676", "68686", "69696", "77999", "88999"};

bool isIndicator(std::string_view group)
{
    return std::find(std::begin(indicators), std::end(indicators), group) != std::end(indicators);
}

/// The groups of the message, and where "=" ended a part: the index of the first group after it.
struct CodeGroups {
    std::vector<std::string> groups;
    std::vector<std::size_t> partEnds;

    /// Two pieces that make an indicator are one group that a line end has cut, never two groups of figures.
    void add(std::string_view group)
    {
        const bool cut = !groups.empty() && (partEnds.empty() || partEnds.back() != groups.size()) &&
                         groups.back().size() < figuresOfAGroup && group.size() < figuresOfAGroup &&
                         isIndicator(groups.back() + std::string(group));
        if (cut)
            groups.back() += group;
        else
            groups.emplace_back(group);
    }
    void endPart()
    {
        if (!groups.empty() && (partEnds.empty() || partEnds.back() != groups.size()))
            partEnds.push_back(groups.size());
    }
};

/// The words of the message, split where "=" ends a part, even where the next follows at once, and without
/// the bytes that frame a bulletin before or after its groups, nor words of control bytes alone. An editor
/// may have put a UTF-8 byte-order mark before it. Any other control byte in a group is damage, for the
/// error to show.
CodeGroups codeGroups(std::string_view message)
{
    if (message.starts_with("\xef\xbb\xbf"))
        message.remove_prefix(3);
    const auto control = [](char c) { return static_cast<unsigned char>(c) < ' '; };
    CodeGroups groups;
    for (const std::string_view word : splitWords(message)) {
        if (std::ranges::all_of(word, control))
            continue;
        for (std::string_view rest = word; !rest.empty();) {
            const std::size_t end = std::min(rest.find('='), rest.size());
            std::string_view group = rest.substr(0, end);
            while (!group.empty() && isTransmissionControl(group.front()))
                group.remove_prefix(1);
            while (!group.empty() && isTransmissionControl(group.back()))
                group.remove_suffix(1);
            if (!group.empty())
                groups.add(group);
            if (end < rest.size())
                groups.endPart();
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    return groups;
}

} // namespace

std::optional<double> TempDecode::Level::field(LEVEL_FIELD which) const
{
    const auto found = fields.find(which);
    if (found == fields.end())
        return std::nullopt;
    return found->second;
}

std::string_view TempDecode::Level::name() const
{
    return nameOf(levelNames, type);
}

std::string_view TempDecode::Level::fieldName(LEVEL_FIELD which)
{
    return nameOf(fieldNames, which);
}

std::string TempDecode::cutRemark()
{
    return "goes on past " + describeBytes(longestInput) +
           ", more than a report of four parts can need, and was read no further.";
}

bool TempDecode::beginsWithPart(std::string_view text)
{
    TempDecode probe;
    CodeGroups groups = codeGroups(text);
    probe._tokens = std::move(groups.groups);
    Decoder decoder(probe, std::move(groups.partEnds));
    bool heading = false;
    try {
        decoder.skipStartingLine();
        heading = decoder.atStrictHeading();
        decoder.decodeAbrHdr();
    } catch (const TempDecodeError&) {
        return false;
    }
    // A bulletin of a form that is not read, or damaged where its first part begins, is still a message,
    // whose reader then says why.
    return decoder.atPartIdentifier() || decoder.atDomesticForm() || decoder.atDamagedPartIdentifier() ||
           (heading && decoder.atBulletinWithoutPart());
}

TempDecode::TempDecode(std::string_view message)
{
    CodeGroups groups = codeGroups(message);
    _tokens = std::move(groups.groups);
    Decoder(*this, std::move(groups.partEnds)).decode();
    std::stable_sort(_levels.begin(), _levels.end(),
                     [](const Level& a, const Level& b) { return a.type < b.type; });
}

std::string TempDecode::wmoType() const
{
    return std::string(nameOf(messageTypeNames, _messageType));
}

std::vector<TempDecode::Level> TempDecode::levels(const std::set<LEVEL_TYPE>& types) const
{
    std::vector<Level> chosen;
    std::copy_if(_levels.begin(), _levels.end(), std::back_inserter(chosen),
                 [&](const Level& level) { return types.contains(level.type); });
    return chosen;
}

std::vector<TempDecode::Level> TempDecode::profile() const
{
    std::map<double, Level> byPressure;
    for (const Level& level : levels({LEVEL_TYPE::Surface, LEVEL_TYPE::Mandatory, LEVEL_TYPE::Significant}))
        if (const auto pressure = level.field(LEVEL_FIELD::Pres))
            for (const auto& [field, value] : level.fields)
                byPressure[*pressure].fields[field] = value;

    std::vector<Level> merged;
    merged.reserve(byPressure.size());
    for (auto& entry : byPressure)
        merged.push_back(std::move(entry.second));
    return merged;
}

std::ostream& operator<<(std::ostream& out, const TempDecode& message)
{
    for (const TempDecode::Level& level : message.profile()) {
        for (const auto& [field, value] : level.fields)
            out << padLeft(TempDecode::Level::fieldName(field), 6) << ": " << stringFormat("%-8g", value);
        out << '\n';
    }
    return out;
}

} // namespace veyra
