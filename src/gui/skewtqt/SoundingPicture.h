#pragma once

#include "core/skewt/SkewTAdapter.h"

#include <string>

namespace veyra {

class EditorControl;
struct Profile;

namespace skewt {
struct SkewTOptions;
}

/// Draws the sounding's diagram off screen, at the size the options give, into a PNG or JPEG file. The path
/// is in the file system's encoding. False when the picture could not be made or written. Needs a
/// `QApplication`.
[[nodiscard]] bool saveSoundingPicture(const std::string& path, const Profile& profile,
                                       const EditorControl& control, const skewt::SkewTOptions& options,
                                       skewt::SkewTAdapter::PlotFileType type);

} // namespace veyra
