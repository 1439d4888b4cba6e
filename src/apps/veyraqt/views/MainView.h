#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The Main page: what the operator can correct about the launch and the surface, and the sonde's metadata.
/// An edit emits `processRequest(true)`, the Recompute button `processRequest(false)`.
class MainView : public VeyraView {
    Q_OBJECT

public:
    MainView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    void update() override;
};

} // namespace veyra
