#pragma once

#include "core/skewt/SkewT.h"
#include "core/skewt/SkewTOptions.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace veyra {

class EditorControl;
struct Profile;

/// The credit lines below a diagram.
inline constexpr const char* svgCredit = "Rendered by JOV/DereRADU";
inline constexpr const char* pictureCredit = "Rendered by JOV/VezaZEd";

/// Draws the profile under the sounding's description and launch position. The renderer must outlive the
/// diagram.
[[nodiscard]] std::unique_ptr<skewt::SkewT> drawSounding(skewt::SkewTAdapter& renderer,
                                                         const Profile& profile, const EditorControl& control,
                                                         const skewt::SkewTOptions& options,
                                                         std::string credit);

/// The same as an SVG document.
[[nodiscard]] std::string soundingSvg(const Profile& profile, const EditorControl& control,
                                      const skewt::SkewTOptions& options);
/// The same, written to the stream, which the caller flushes and tests.
void writeSoundingSvg(std::ostream& out, const Profile& profile, const EditorControl& control,
                      const skewt::SkewTOptions& options);

} // namespace veyra
