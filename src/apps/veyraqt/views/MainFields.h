#pragma once

#include "core/control/EditorControl.h"

#include <QString>

#include <span>
#include <vector>

// What the Main page shows, on screen and on paper.
namespace veyra {

struct LaunchField {
    const char* name; ///< within the names of its two options
    const char* label;
    const char* unit;
    int decimals;
    LaunchParameter SndMetaData::*parameter;

    [[nodiscard]] QString ignoreOption() const { return QString("IgnoreLaunch") + name; }
    [[nodiscard]] QString overrideOption() const { return QString("Launch") + name + "Override"; }
    /// Without the unit.
    [[nodiscard]] QString asRead(const SndMetaData& meta) const;
};

[[nodiscard]] std::span<const LaunchField> launchFields();

struct ShownValue {
    const char* name; ///< of its widget
    QString label;
    QString text;
};

// The same rows for every sounding.
[[nodiscard]] std::vector<ShownValue> estimatesOf(const EditorControl& control);
[[nodiscard]] std::vector<ShownValue> metadataOf(const EditorControl& control);

} // namespace veyra
