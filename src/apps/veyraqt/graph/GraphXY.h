#pragma once

#include "apps/veyraqt/graph/GraphAdapter.h"
#include "core/model/DataArray.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace veyra {

class EditorControl;
class Levels;
struct TraceDefinition;

/// What the x-y graph of a sounding shows, whatever draws it. It keeps a copy of the data, and builds the
/// traces for the chosen plot type, vertical axis and sources.
class GraphXY {
public:
    enum class PlotTypes { SpdDir, TdryRH, SatsDz, PresAlt, LatLon, RHs };
    enum class PlotAxes { Time, Pres, Alt, Lat };
    /// What has a scale of its own.
    enum class Quantity { Pres, Alt, Tdry, RH, Wspd, Wdir, DzDt, Lat, Lon };
    using FlagTypes = Value::AttributeType;

    /// The back end outlives the model.
    explicit GraphXY(GraphAdapter& adapter) : _adapter(adapter) {}

    /// Copies what has changed in a valid sounding, and draws if anything has. Levels always count as
    /// changed, since the user excludes them without a new version. Without QC series the last ones stay.
    void setData(const EditorControl& control);
    void plot();

    // These draw at once. The first two give up the zoom, but the present type does nothing at all.
    void plotType(PlotTypes type);
    /// `scale` becomes that of pressure or of altitude; the other two axes ignore it.
    void plotAxis(PlotAxes axis, const TraceScale& scale = {});
    void plotChoice(bool raw, bool qc, bool levels);
    [[nodiscard]] PlotAxes getAxisType() const { return _axis; }

    // These take effect with the next drawing.
    /// The traces of `PlotTypes::RHs`.
    void plotRawRH(bool rh0, bool rh1, bool rh2, bool qcUsed) { _rhChannels = {rh0, rh1, rh2, qcUsed}; }
    void setPresScale(const TraceScale& scale) { _scales[Quantity::Pres] = scale; }
    void setAltScale(const TraceScale& scale) { _scales[Quantity::Alt] = scale; }
    void setTdryScale(const TraceScale& scale) { _scales[Quantity::Tdry] = scale; }
    void setRHScale(const TraceScale& scale) { _scales[Quantity::RH] = scale; }
    /// In m/s, whatever unit is shown.
    void setWspdScale(const TraceScale& scale) { _scales[Quantity::Wspd] = scale; }
    void setWdirScale(const TraceScale& scale) { _scales[Quantity::Wdir] = scale; }
    void setDzDtScale(const TraceScale& scale) { _scales[Quantity::DzDt] = scale; }
    void setLatScale(const TraceScale& scale) { _scales[Quantity::Lat] = scale; }
    void setLonScale(const TraceScale& scale) { _scales[Quantity::Lon] = scale; }
    void setCredit(std::string credit) { _credit = std::move(credit); }
    void setDirection(bool ascending) { _ascending = ascending; }

    // These take effect with the next `setData`.
    /// Adds to the attribute bits whose raw samples are marked.
    void flagType(FlagTypes flags);
    void clearFlagTypes();
    void wspdUnit(bool knots);

    void print() { _adapter.print(); }
    void unZoom() { _adapter.unZoom(); }
    void maximize() { _adapter.maximize(); }
    void markPoints(bool on) { _adapter.markPoints(on); }
    void drawLines(bool on) { _adapter.drawLines(on); }
    void gridType(int gridBits) { _adapter.gridType(gridBits); }

private:
    struct Source {
        DataArray table;
        bool shown = false;
        std::optional<int> version; ///< of the controller's data; none when the table must be made again
    };

    void makeLvlsDecor(const Levels& levels);
    void addTrace(const TraceDefinition& definition);
    [[nodiscard]] bool isChosen(const TraceDefinition& definition) const;
    void setLimits(Trace& trace, const TraceDefinition& definition) const;
    [[nodiscard]] TraceScale scale(Quantity quantity) const;
    /// Of those that are shown, in the unit that is shown; at least 0.
    [[nodiscard]] double highestWindSpeed() const;

    GraphAdapter& _adapter;
    Source _raw;
    Source _qc;
    Source _levels;
    std::map<std::pair<Quantity, PlotAxes>, std::vector<Decoration>> _decorations;
    std::map<Quantity, TraceScale> _scales; ///< automatic where there is none

    PlotTypes _type = PlotTypes::TdryRH;
    PlotAxes _axis = PlotAxes::Time;
    std::array<bool, 4> _rhChannels{};
    unsigned _flags = Value::None;
    bool _knots = false;
    bool _ascending = false;
    bool _resetZoom = false;
    std::string _credit;
    std::string _description = "   ";
};

} // namespace veyra
