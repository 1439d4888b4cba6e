#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The Comm page: completes a dropsonde's TEMP message and sends it over a serial line.
class CommView : public VeyraView {
    Q_OBJECT

public:
    CommView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    /// Writes the heading and the 61616 and 62626 groups into the message.
    void update() override;
};

} // namespace veyra
