#include "apps/veyraqt/views/XYgraphForm.h"

#include "apps/veyraqt/graph/GraphXY.h"
#include "gui/qtutil/ChoicesButton.h"
#include "gui/qtutil/Named.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>

namespace veyra {

namespace {

template <typename Button>
Button* addControl(QLayout* row, const char* name, const QString& text, const QString& toolTip = {})
{
    auto* control = named<Button>(name);
    control->setText(text);
    control->setToolTip(toolTip.isEmpty() ? text : toolTip);
    control->setFont(QFont("Arial", 10));
    control->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(control);
    return control;
}

} // namespace

XYgraphForm::XYgraphForm(QWidget& page, QWidget& plot)
    : types(new QButtonGroup(&page)), axes(new QButtonGroup(&page))
{
    page.setObjectName("XYgraphViewWidget");
    page.resize(1079, 655);

    // Two rows, so that a window 1000 pixels wide shows every control whole.
    auto* controls = new QVBoxLayout;
    controls->setSpacing(2);
    for (const auto& groups :
         {std::pair{buildTypes(), buildSources()}, std::pair{buildAxes(), buildTools()}}) {
        auto* row = new QHBoxLayout;
        row->addLayout(groups.first);
        row->addSpacerItem(new QSpacerItem(13, 20, QSizePolicy::Expanding));
        row->addLayout(groups.second);
        controls->addLayout(row);
    }

    auto* frame = named<QFrame>("_xygraphFrame");
    frame->setFrameStyle(int{QFrame::StyledPanel} | QFrame::Raised);
    frame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    frame->setFont(QFont("Arial", 12));
    (new QVBoxLayout(frame))->addWidget(&plot);

    auto* layout = new QVBoxLayout(&page);
    layout->addLayout(controls);
    layout->addWidget(frame);
}

QLayout* XYgraphForm::buildTypes()
{
    using enum GraphXY::PlotTypes;
    auto* row = new QHBoxLayout;
    const auto add = [&](GraphXY::PlotTypes type, const char* name, const QString& text) {
        auto* button = addControl<QRadioButton>(row, name, text);
        types->addButton(button, static_cast<int>(type));
        button->setChecked(type == TdryRH);
    };
    add(TdryRH, "_tdryRH", tr("T-RH"));
    add(SpdDir, "_spdDir", tr("Spd-Dir"));
    add(SatsDz, "_satsDz", tr("Sats-Dz"));
    add(PresAlt, "_presAlt", tr("Pres-Alt"));
    add(LatLon, "_latLon", tr("Lat-Lon"));
    add(RHs, "_RHs", tr("RHs"));
    return row;
}

QLayout* XYgraphForm::buildSources()
{
    auto* row = new QHBoxLayout;
    qc = addControl<QCheckBox>(row, "_qc", tr("QC"));
    qc->setChecked(true);
    raw = addControl<QCheckBox>(row, "_raw", tr("Raw"));
    levels = addControl<QCheckBox>(row, "_levels", tr("Levels"));
    flags = addControl<ChoicesButton>(row, "_flags", tr("Flags"), tr("Data Flags"));
    return row;
}

QLayout* XYgraphForm::buildAxes()
{
    using enum GraphXY::PlotAxes;
    auto* row = new QHBoxLayout;
    const auto add = [&](GraphXY::PlotAxes axis, const char* name, const QString& text) {
        auto* button = addControl<QRadioButton>(row, name, text, tr("Y-axis: %1").arg(text));
        axes->addButton(button, static_cast<int>(axis));
        button->setChecked(axis == Pres);
    };
    add(Time, "_time", tr("Time"));
    add(Pres, "_pres", tr("Pres"));
    add(Alt, "_alt", tr("Alt"));
    add(Lat, "_lat", tr("Lat"));
    return row;
}

QLayout* XYgraphForm::buildTools()
{
    auto* row = new QHBoxLayout;
    styles = addControl<ChoicesButton>(row, "_styles", tr("Style"), tr("Plot Style"));
    unzoom = addControl<QPushButton>(row, "_unzoom", tr("UnZm"), tr("Unzoom"));
    wspdUnit = addControl<QPushButton>(row, "_wspdunit", tr("m/s"), tr("Wind Unit (m/s vs knot)"));
    return row;
}

} // namespace veyra
