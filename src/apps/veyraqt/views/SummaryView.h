#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The Summary page: what the last processing run did.
class SummaryView : public VeyraView {
    Q_OBJECT

public:
    SummaryView(DocumentController* doc, QPrinter* printer, QWidget* parent);
};

} // namespace veyra
