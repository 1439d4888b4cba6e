#pragma once

#include "core/control/EditorControl.h"

#include <string>

namespace veyra {

/// Empty when there is no such attribute.
[[nodiscard]] inline std::string attributeText(const EditorControl::Attributes& attributes,
                                               const std::string& name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

/// What CSV and netCDF files record: the QC options only when the full quality control used them.
[[nodiscard]] inline EditorControl::Attributes recordedAttributes(const EditorControl& control)
{
    const EditorControl::Attributes withOptions = control.filteredAttributes();
    return attributeText(withOptions, "DoQC") == "1" ? withOptions : control.baseAttributes();
}

} // namespace veyra
