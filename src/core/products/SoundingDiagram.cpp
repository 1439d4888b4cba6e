#include "core/products/SoundingDiagram.h"

#include "core/control/EditorControl.h"
#include "core/control/Profile.h"
#include "core/skewt/SkewTAdapterSVG.h"

#include <sstream>

namespace veyra {

std::unique_ptr<skewt::SkewT> drawSounding(skewt::SkewTAdapter& renderer, const Profile& profile,
                                           const EditorControl& control, const skewt::SkewTOptions& options,
                                           std::string credit)
{
    const Profile::Column dewPoints = profile.dewPoints();
    const skewt::Samples samples{profile.pres, profile.tdry, dewPoints, profile.wspd, profile.wdir};
    skewt::Captions captions{control.description(), control.getLaunchPosString(), std::move(credit)};
    return std::make_unique<skewt::SkewT>(renderer, samples, options.barbs, std::move(captions),
                                          options.limits);
}

std::string soundingSvg(const Profile& profile, const EditorControl& control,
                        const skewt::SkewTOptions& options)
{
    std::ostringstream svg;
    // A string that cannot grow would otherwise leave the stream failed and the document cut.
    svg.exceptions(std::ios::badbit);
    writeSoundingSvg(svg, profile, control, options);
    return std::move(svg).str();
}

void writeSoundingSvg(std::ostream& out, const Profile& profile, const EditorControl& control,
                      const skewt::SkewTOptions& options)
{
    constexpr int symbolSize = 4;
    skewt::SkewTAdapterSVG renderer(out, options.height, options.width, symbolSize);
    const auto drawn = drawSounding(renderer, profile, control, options, svgCredit);
}

} // namespace veyra
