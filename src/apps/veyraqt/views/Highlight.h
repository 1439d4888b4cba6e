#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace veyra {

/// Why a cell of a page's table stands out.
enum class Highlight : std::uint8_t {
    None,
    Launch,
    Telemetry,
    Equilibration,
    FailedCheck,
    AfterEnd,
    Ignored,
    Kept,
    Excluded,
    Changed,
    Inserted,
};

/// What a model answers for the roles of colour and font; nothing for other roles.
[[nodiscard]] QVariant highlightData(Highlight highlight, int role);

/// Markup for a legend: a patch of the colour and its meaning.
[[nodiscard]] QString legendEntry(Highlight highlight);

} // namespace veyra
