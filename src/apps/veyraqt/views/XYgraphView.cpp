#include "apps/veyraqt/views/XYgraphView.h"

#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/PicturePrinter.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/util/Files.h"
#include "gui/qtutil/ChoicesButton.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>

namespace veyra {

namespace {

using PlotTypes = GraphXY::PlotTypes;
using PlotAxes = GraphXY::PlotAxes;

/// Each is followed by "Auto", "Min" and "Max".
constexpr std::pair<void (GraphXY::*)(const TraceScale&), const char*> scaleOptions[] = {
    {&GraphXY::setPresScale, "xyGraphPres"}, {&GraphXY::setAltScale, "xyGraphAlt"},
    {&GraphXY::setTdryScale, "xyGraphTdry"}, {&GraphXY::setRHScale, "xyGraphRH"},
    {&GraphXY::setWspdScale, "xyGraphWspd"}, {&GraphXY::setWdirScale, "xyGraphWdir"},
    {&GraphXY::setDzDtScale, "xyGraphDzDt"}, {&GraphXY::setLatScale, "xyGraphLat"},
    {&GraphXY::setLonScale, "xyGraphLon"},
};

// Places in the two menus.
enum FlagChoice { NoFlags, AllFlags, FlagSeparator };
enum StyleChoice { DrawLines, MarkPoints, StyleSeparator, XGridLines, YGridLines };

constexpr std::pair<const char*, Value::AttributeType> flagChoices[] = {
    {"None", Value::None},
    {"All", Value::None},
    {"", Value::None},
    {"Obs-Flight", Value::Flight},
    {"Obs-Surface", Value::Surface},
    {"Telemetry-PTU", Value::PTU},
    {"Telemetry-GPS", Value::GPS},
    {"QC-Ignore", Value::Ignore},
    {"QC-Keep", Value::Keep},
    {"QC-AmbientEquil", Value::AmbientEquil},
    {"QC-LimitCheck", Value::LimitCheck},
    {"QC-SatsCheck", Value::SatsCheck},
    {"QC-BuddyCheck", Value::BuddyCheck},
    {"QC-OutlierCheck", Value::OutlierCheck},
    {"QC-FilterCheck", Value::FilterCheck},
    {"QC-MpresCheck", Value::MpresCheck},
    {"QC-VvCheck", Value::VvCheck},
    {"QC-RHThreshold", Value::RHThreshold},
    {"QC-RHDryBias", Value::RHDryBias},
    {"QC-WindErrCheck", Value::WindErrCheck},
};

TraceScale scaleFrom(const ConfigSet& config, const std::string& option)
{
    return {config.value(option + "Auto") != 0, config.value(option + "Min"), config.value(option + "Max")};
}

template <typename Id>
QAbstractButton& buttonOf(const QButtonGroup* group, Id id)
{
    return *group->button(static_cast<int>(id));
}

/// `QPixmap::save` does not notice a disk that fills up when the file is closed.
bool savePicture(const QPixmap& picture, const QString& path, const char* format)
{
    QBuffer encoded;
    return picture.save(&encoded, format) &&
           writeFile(QFile::encodeName(path).toStdString(), encoded.data().toStdString());
}

} // namespace

XYgraphView::XYgraphView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : VeyraView(doc, printer, parent)
{
    const bool severalChannels = editor().numRhChan() > 1;
    buttonOf(_form.types, PlotTypes::RHs).setEnabled(severalChannels);
    buttonOf(_form.types, PlotTypes::RHs).setVisible(severalChannels);
    _graph.plotRawRH(false, true, true, true);
    if (configSet().value("DoQC") == 0) {
        _form.qc->setChecked(false);
        _form.raw->setChecked(true);
    }
    updateControls();
    initChoices();
    stylesChanged();
    connectSignals();
}

void XYgraphView::initChoices()
{
    const Value::AttributeType otherLaunch = editor().ascending() ? Value::Flight : Value::Surface;
    std::vector<ChoicesButton::Choice_t> choices;
    for (const auto& [name, bit] : flagChoices) {
        if (bit == otherLaunch)
            continue;
        choices.push_back({name});
        _flagBits.push_back(bit);
    }
    _form.flags->addChoices(choices);
    _form.flags->setSeparator(FlagSeparator);

    _form.styles->addChoices({{"DrawLns", true}, {"MarkPts", true}, {}, {"X-Grid", true}, {"Y-Grid", true}});
    _form.styles->setSeparator(StyleSeparator);
}

void XYgraphView::connectSignals()
{
    connect(_form.types, &QButtonGroup::idClicked, this, &XYgraphView::setPlottype);
    connect(_form.axes, &QButtonGroup::idClicked, this, &XYgraphView::axisChanged);
    for (const QCheckBox* source : {_form.raw, _form.qc, _form.levels})
        connect(source, &QCheckBox::clicked, this, &XYgraphView::sourcesChanged);
    connect(_form.flags, &ChoicesButton::choicesChanged, this, &XYgraphView::flagsChanged);
    connect(_form.styles, &ChoicesButton::choicesChanged, this, &XYgraphView::stylesChanged);
    connect(_form.unzoom, &QPushButton::clicked, this, [this] { _graph.unZoom(); });
    connect(_form.wspdUnit, &QPushButton::clicked, this, &XYgraphView::wspdUnit);
}

void XYgraphView::update()
{
    _graph.setDirection(editor().ascending());
    _graph.setCredit(DocumentController::credit());
    setPlottype();
    axisChanged();
    _graph.setData(editor());
}

PlotTypes XYgraphView::plotType() const
{
    return static_cast<PlotTypes>(_form.types->checkedId());
}

PlotAxes XYgraphView::checkedAxis() const
{
    return static_cast<PlotAxes>(_form.axes->checkedId());
}

void XYgraphView::updateControls()
{
    const bool rawOnly = plotType() == PlotTypes::RHs;
    const bool track = plotType() == PlotTypes::LatLon;
    const bool hasQc = configSet().value("DoQC") != 0 || editor().QCready();

    _form.raw->setEnabled(!rawOnly);
    _form.qc->setEnabled(hasQc && !rawOnly);
    _form.levels->setEnabled(hasQc && !rawOnly && !track && checkedAxis() != PlotAxes::Alt);
    _form.wspdUnit->setVisible(plotType() == PlotTypes::SpdDir);
    buttonOf(_form.axes, PlotAxes::Lat).setVisible(track);
}

void XYgraphView::setPlottype()
{
    for (const auto& [setScale, option] : scaleOptions)
        (_graph.*setScale)(scaleFrom(configSet(), option));

    buttonOf(_form.axes, plotType() == PlotTypes::LatLon ? PlotAxes::Lat : _yAxis).setChecked(true);
    if (checkedAxis() != _graph.getAxisType())
        axisChanged();
    if (plotType() == PlotTypes::RHs) {
        _form.raw->setChecked(true);
        _form.qc->setChecked(false);
        _form.levels->setChecked(false);
    }
    updateControls();
    _graph.plotType(plotType());
    sourcesChanged();
}

void XYgraphView::axisChanged()
{
    const PlotAxes axis = checkedAxis();
    if (axis != PlotAxes::Lat)
        _yAxis = axis;
    updateControls();
    _graph.plotAxis(axis, scaleFrom(configSet(), axis == PlotAxes::Alt ? "xyGraphAlt" : "xyGraphPres"));
}

void XYgraphView::sourcesChanged()
{
    _graph.plotChoice(_form.raw->isChecked(), _form.qc->isChecked(), _form.levels->isChecked());
}

void XYgraphView::flagsChanged()
{
    // "None" and "All" are commands, and never stay checked.
    if (const auto given = _form.flags->status(); given[NoFlags].checked || given[AllFlags].checked) {
        const QSignalBlocker blocker(_form.flags);
        _form.flags->setAllChecked(!given[NoFlags].checked);
        _form.flags->setChecked(NoFlags, false);
        _form.flags->setChecked(AllFlags, false);
    }

    _graph.clearFlagTypes();
    const std::vector<ChoicesButton::Choice_t> choices = _form.flags->status();
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].checked)
            _graph.flagType(_flagBits[i]);
    _graph.setData(editor());
}

void XYgraphView::stylesChanged()
{
    const std::vector<ChoicesButton::Choice_t> choices = _form.styles->status();
    _graph.drawLines(choices[DrawLines].checked);
    _graph.markPoints(choices[MarkPoints].checked);
    _graph.gridType((choices[XGridLines].checked ? GraphAdapter::XGrid : 0) |
                    (choices[YGridLines].checked ? GraphAdapter::YGrid : 0));
}

void XYgraphView::wspdUnit()
{
    _knots = !_knots;
    _form.wspdUnit->setText(_knots ? tr("knot") : tr("m/s"));
    _graph.wspdUnit(_knots);
    _graph.setData(editor());
}

PicturePrinter XYgraphView::picturePrinter()
{
    return {printer(), [this](QPainter& painter, const QRect& area) { _adapter.drawOn(painter, area); }};
}

bool XYgraphView::printPreview()
{
    picturePrinter().preview(this, tr("Veyra - Print Preview XY Graph"));
    return true;
}

bool XYgraphView::print()
{
    picturePrinter().print(this, tr("Veyra - Print XY Graph"));
    return true;
}

bool XYgraphView::save()
{
    const QPixmap picture = _adapter.widget().grab();
    if (picture.isNull()) {
        qWarning("Failed to capture the plot for saving");
        return false;
    }

    QString filter = tr("PNG Image (*.png)");
    const QString chosen =
        getSaveFilename(tr("Veyra - Save XY Plot"), QString::fromStdString(configSet().text("XYPlotSaveDir")),
                        tr("xyplot"), tr("JPEG Image (*.jpeg);;PNG Image (*.png);;PDF (*.pdf)"), &filter);
    const bool jpeg = filter.contains(".jpeg");
    const bool pdf = filter.contains(".pdf");
    const QString path = completeFilename(chosen, jpeg ? ".jpeg" : pdf ? ".pdf" : ".png");
    if (path.isEmpty())
        return true;
    rememberSaveDir("XYPlotSaveDir", path);

    const bool written =
        pdf ? picturePrinter().savePdf(path) : savePicture(picture, path, jpeg ? "JPEG" : "PNG");
    if (!written)
        displayErrorMessage(tr("Veyra cannot write the plot to %1").arg(QDir::toNativeSeparators(path)),
                            false);
    return written;
}

} // namespace veyra
