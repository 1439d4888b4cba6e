#pragma once

#include "apps/veyraqt/graph/GraphAdapterQwt.h"
#include "apps/veyraqt/graph/GraphXY.h"
#include "apps/veyraqt/views/VeyraView.h"
#include "apps/veyraqt/views/XYgraphForm.h"

namespace veyra {

class PicturePrinter;

/// The page that plots raw series, QC series and message levels against time, pressure, altitude or
/// latitude. It changes no data.
class XYgraphView : public VeyraView {
    Q_OBJECT

public:
    XYgraphView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    /// Reads the "xyGraph..." scales again, and gives up the zoom.
    void update() override;
    /// These two are always true.
    bool printPreview() override;
    bool print() override;
    /// As a picture of the plot widget, or as a PDF page. False only on a failure.
    bool save() override;

private:
    void connectSignals();
    void initChoices();

    void setPlottype();
    void axisChanged();
    void sourcesChanged();
    void flagsChanged();
    void stylesChanged();
    void wspdUnit();

    [[nodiscard]] GraphXY::PlotTypes plotType() const;
    [[nodiscard]] GraphXY::PlotAxes checkedAxis() const;
    /// Shows and enables what suits the plot type, the axis and the sounding.
    void updateControls();
    [[nodiscard]] PicturePrinter picturePrinter();

    GraphAdapterQwt _adapter{"helvetica", 10, "white"};
    GraphXY _graph{_adapter};
    XYgraphForm _form{*this, _adapter.widget()};
    /// The one to return to from latitude, and so never that.
    GraphXY::PlotAxes _yAxis = GraphXY::PlotAxes::Pres;
    std::vector<GraphXY::FlagTypes> _flagBits; ///< of each choice of the flag button
    bool _knots = false;
};

} // namespace veyra
