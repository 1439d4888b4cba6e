#pragma once

#include "core/skewt/Rect.h"

// The families of background lines, each with its labels. The limits of the area must be valid.
namespace veyra::skewt {

void drawIsoTherms(const SkewTRect& area);
void drawIsoPress(const SkewTRect& area);
/// Dry adiabats.
void drawAdiabats(const SkewTRect& area);
/// Pseudo-adiabats, up to 200 hPa.
void drawPAdiabats(const SkewTRect& area);
/// Saturation mixing ratios, up to 200 hPa.
void drawIsoMR(const SkewTRect& area);

} // namespace veyra::skewt
