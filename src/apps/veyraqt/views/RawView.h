#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The Raw page: the samples as read, what quality control made of them, and the user's marks.
class RawView : public VeyraView {
    Q_OBJECT

public:
    RawView(DocumentController* doc, QPrinter* printer, QWidget* parent);
};

} // namespace veyra
