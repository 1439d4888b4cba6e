#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The page that plots raw series, QC series and message levels against time, pressure or altitude.
class XYgraphView : public VeyraView {
    Q_OBJECT

public:
    XYgraphView(DocumentController* doc, QPrinter* printer, QWidget* parent);
    ~XYgraphView() override;

    void update() override;
    bool printPreview() override;
    bool print() override;
    bool save() override;
};

} // namespace veyra
