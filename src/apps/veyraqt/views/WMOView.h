#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The WMO page: the message as code groups that the user can edit.
class WMOView : public VeyraView {
    Q_OBJECT

public:
    WMOView(DocumentController* doc, QPrinter* printer, QWidget* parent);
};

} // namespace veyra
