#pragma once

#include "apps/veyraqt/views/VeyraView.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace veyra {

class OverrideField;

/// The Main page: what the operator can correct about the launch and the surface, and the sonde's metadata.
/// An edit emits `processRequest(true)`, the Recompute button `processRequest(false)`.
class MainView : public VeyraView {
    Q_OBJECT

public:
    MainView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    void update() override;
    bool print() override;
    bool printPreview() override;

private:
    QWidget* buildLaunchValues();
    QWidget* buildSurface();
    QWidget* buildEstimates();
    QWidget* buildRhChannels();
    QWidget* buildMetadata();
    /// Each is named after the option that it edits.
    QCheckBox* addSwitch(const QString& option, const QString& text);
    OverrideField* addOverride(const QString& option);

    void storeSwitch(const QCheckBox& box);
    void storeOverride(const OverrideField& field);
    void selectRhChannel(int channel);
    /// What the page shows, as plain text for printing.
    [[nodiscard]] QString listing() const;

    std::vector<QCheckBox*> _switches;
    std::vector<OverrideField*> _overrides;
    std::vector<QLabel*> _estimates;
    std::vector<QLabel*> _metadata;
    QButtonGroup* _rhChannels = nullptr; ///< null when there is no choice
};

} // namespace veyra
