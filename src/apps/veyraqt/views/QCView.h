#pragma once

#include "apps/veyraqt/views/DataView.h"
#include "core/control/Profile.h"

#include <optional>

namespace veyra {

class DataTable;

/// The QC page: the quality-controlled series, and the products made from them.
class QCView : public DataView {
    Q_OBJECT

public:
    QCView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    void update() override;
    bool save() override;
    /// Writes the formats that the options ask for, going on after one has failed.
    bool autoSave() override;

private:
    void fillPrintout(QTextDocument& document) const override;
    [[nodiscard]] QString columnTitles() const override;

    DataTable* _table;
    /// What is shown is what is saved, also after a change of options that awaits its recomputation.
    Profile _profile;
    std::optional<int> _version;
};

} // namespace veyra
