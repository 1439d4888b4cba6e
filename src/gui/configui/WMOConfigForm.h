#pragma once

#include "gui/configui/VeyraAdvConfig.h"

class QGridLayout;

namespace veyra {

/// The "WMO" page: identification and headings of TEMP and BUFR messages.
class WMOConfigForm : public VeyraAdvConfig {
    Q_OBJECT

public:
    WMOConfigForm(QWidget* parent, VeyraConfigSet& set);

private:
    [[nodiscard]] QWidget* identificationGroup();
    [[nodiscard]] QWidget* tempGroup();
    [[nodiscard]] QWidget* bufrGroup();
    void addRow(QGridLayout& grid, int row, const LabelledField& field);
};

} // namespace veyra
