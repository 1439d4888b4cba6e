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

/// The words of the message, split where "=" ends a part, even where the next follows at once, and without
/// the bytes that frame a bulletin before or after its groups, nor words of control bytes alone. An editor
/// may have put a UTF-8 byte-order mark before it. Any other control byte in a group is damage, for the
/// error to show.
std::vector<std::string> codeGroups(std::string_view message)
{
    if (message.starts_with("\xef\xbb\xbf"))
        message.remove_prefix(3);
    const auto control = [](char c) { return static_cast<unsigned char>(c) < ' '; };
    std::vector<std::string> groups;
    for (const std::string_view word : splitWords(message)) {
        if (std::ranges::all_of(word, control))
            continue;
        for (std::string_view group : splitWords(word, "=")) {
            while (!group.empty() && isTransmissionControl(group.front()))
                group.remove_prefix(1);
            while (!group.empty() && isTransmissionControl(group.back()))
                group.remove_suffix(1);
            if (!group.empty())
                groups.emplace_back(group);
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
    probe._tokens = codeGroups(text);
    Decoder decoder(probe);
    try {
        decoder.skipStartingLine();
        decoder.decodeAbrHdr();
    } catch (const TempDecodeError&) {
        return false;
    }
    // A bulletin of a form that is not read is still a message, whose reader then says why.
    return decoder.atPartIdentifier() || decoder.atDomesticForm();
}

TempDecode::TempDecode(std::string_view message) : _tokens(codeGroups(message))
{
    Decoder(*this).decode();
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
