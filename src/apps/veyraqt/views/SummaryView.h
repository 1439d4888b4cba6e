#pragma once

#include "apps/veyraqt/views/DataView.h"

class QTextBrowser;

namespace veyra {

/// The Summary page: what the last processing run did.
class SummaryView : public DataView {
    Q_OBJECT

public:
    SummaryView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    void update() override;
    bool save() override;
    bool autoSave() override { return autoSaveSummary(); }

private:
    void fillPrintout(QTextDocument& document) const override;

    QTextBrowser* _browser;
    std::string _html;
};

} // namespace veyra
