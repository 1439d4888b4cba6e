#pragma once

#include "gui/configui/VeyraAdvConfig.h"

namespace veyra {

/// The "Visual" page: the scales of the x-y graph, the font and the skew-T diagram.
class VeyraGraphConfig : public VeyraAdvConfig {
    Q_OBJECT

public:
    VeyraGraphConfig(QWidget* parent, VeyraConfigSet& set);

    /// Also gives the application the chosen font.
    void updateConfigFromForm() override;

private:
    [[nodiscard]] QWidget* scaleGroup();
    [[nodiscard]] QWidget* textGroup();
    [[nodiscard]] QWidget* skewtGroup();
    [[nodiscard]] QWidget* presetGroup();

    void setSkewtPresets(double tmin, double pmin);
    void dropUnlessAscending(std::string_view minimum, std::string_view maximum);
};

} // namespace veyra
