#pragma once

#include "gui/configui/VeyraAdvConfig.h"

namespace veyra {

/// The "Auto Save" page: which products a sounding window writes after processing, and where.
class VeyraAutoSave : public VeyraAdvConfig {
    Q_OBJECT

public:
    VeyraAutoSave(QWidget* parent, VeyraConfigSet& set);

    void updateFormFromConfig() override;

public slots:
    /// Follows the QC mode: without QC there is nothing to save.
    void enAutoSave(int mode);

private:
    void changeDirectory();
};

} // namespace veyra
