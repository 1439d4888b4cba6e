#pragma once

#include "apps/veyraqt/graph/GraphXY.h"

#include <span>

namespace veyra {

/// A curve that a plot type may have.
struct TraceDefinition {
    enum class Table { Raw, QC, Level };
    /// What it needs beside its table being shown and having its column.
    enum class Needs { Nothing, FlaggedSamples, Flags, RH0, RH1, RH2, UsedRH };
    /// What it asks of its axis beside the scale of a quantity.
    enum class Limits { None, Compass, HighestWind, Satellites };

    Table table;
    const char* title;
    const char* column; ///< see GraphTables.h
    const char* color;
    Trace::TraceStyle style;
    GraphAdapter::List list;
    std::optional<GraphXY::Quantity> scale;
    Needs needs = Needs::Nothing;
    Limits limits = Limits::None;
};

struct PlotDefinition {
    const char* title;
    const char* topLabel;
    const char* bottomLabel;
    /// The first of each list that is drawn decides the limits of its axis.
    std::span<const TraceDefinition> traces;
};

struct AxisDefinition {
    const char* title;
    const char* label;
    std::array<const char*, 3> columns; ///< in the order of `TraceDefinition::Table`
    std::optional<GraphXY::Quantity> scale;
};

[[nodiscard]] const PlotDefinition& definitionOf(GraphXY::PlotTypes type);
[[nodiscard]] const AxisDefinition& definitionOf(GraphXY::PlotAxes axis);

} // namespace veyra
