#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The QC page: the quality-controlled series, and the products made from them.
class QCView : public VeyraView {
    Q_OBJECT

public:
    QCView(DocumentController* doc, QPrinter* printer, QWidget* parent);
};

} // namespace veyra
