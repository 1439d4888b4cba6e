#pragma once

#include <QButtonGroup>
#include <QCoreApplication>

class QCheckBox;
class QFrame;
class QLayout;
class QPushButton;

namespace veyra {

class ChoicesButton;

/// The widgets of the graph page: a row of controls above the plot. The page owns them.
class XYgraphForm {
    Q_DECLARE_TR_FUNCTIONS(veyra::XYgraphForm)

public:
    XYgraphForm(QWidget& page, QWidget& plot);

    QButtonGroup* types; ///< the ids are `GraphXY::PlotTypes`
    QButtonGroup* axes;  ///< the ids are `GraphXY::PlotAxes`
    QCheckBox* qc;
    QCheckBox* raw;
    QCheckBox* levels;
    ChoicesButton* flags;
    ChoicesButton* styles;
    QPushButton* unzoom;
    QPushButton* wspdUnit;

private:
    QLayout* buildTypes();
    QLayout* buildSources();
    QLayout* buildAxes();
    QLayout* buildTools();
};

} // namespace veyra
