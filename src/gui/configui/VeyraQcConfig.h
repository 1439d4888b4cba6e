#pragma once

#include "gui/configui/VeyraAdvConfig.h"

namespace veyra {

/// The "QC Parameters" page: a row for each check, a column for each measured quantity.
class VeyraQcConfig : public VeyraAdvConfig {
    Q_OBJECT

public:
    VeyraQcConfig(QWidget* parent, VeyraConfigSet& set);
};

} // namespace veyra
