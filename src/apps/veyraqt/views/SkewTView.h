#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

/// The page with the sounding's skew-T diagram.
class SkewTView : public VeyraView {
    Q_OBJECT

public:
    SkewTView(DocumentController* doc, QPrinter* printer, QWidget* parent);
    ~SkewTView() override;

    void update() override;
    bool printPreview() override;
    bool print() override;
    bool save() override;
    bool autoSave() override;

    /// Writes the whole diagram at the configured size, as the ending says: ".png", ".jpeg" or ".svg".
    /// False for any other ending, and, reported, when the file could not be written.
    bool saveWithFilename(const QString& path);
};

} // namespace veyra
