#pragma once

#include "gui/configui/VeyraAdvConfig.h"

#include <array>

namespace veyra {

/// The "Processing" page: the QC mode, the level thresholds, the dropsonde, metadata and much else.
class VeyraOtherOptions : public VeyraAdvConfig {
    Q_OBJECT

public:
    /// While `openWindows` is above 0 the QC mode is locked.
    VeyraOtherOptions(QWidget* parent, VeyraConfigSet& set, int openWindows);

    void updateFormFromConfig() override;

signals:
    /// The user chose another value for "DoQC".
    void qcMode(int mode);

private:
    [[nodiscard]] QWidget* processingGroup();
    [[nodiscard]] QWidget* dropsondeGroup();
    [[nodiscard]] QWidget* miscellaneousGroup();
    /// The fixed folder's and Kermit's.
    [[nodiscard]] std::array<QWidget*, 2> pathGroups();
    [[nodiscard]] QLayout* labelsBefore(std::span<const LabelledField> fields);
    /// Two fields to a row.
    [[nodiscard]] QLayout* labelsBehind(std::span<const LabelledField> fields);
    [[nodiscard]] QLayout* pathRows(const OptionField& box, QPushButton* change, const OptionField& field);

    void changeDirectory();
    void changeKermitPath();
    void syncQcOptions();
    void lockQcMode();
};

} // namespace veyra
