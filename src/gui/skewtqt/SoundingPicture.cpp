#include "gui/skewtqt/SoundingPicture.h"

#include "core/products/SoundingDiagram.h"
#include "gui/skewtqt/SkewTAdapterQt.h"

namespace veyra {

bool saveSoundingPicture(const std::string& path, const Profile& profile, const EditorControl& control,
                         const skewt::SkewTOptions& options, skewt::SkewTAdapter::PlotFileType type)
{
    skewt::SkewTAdapterQt renderer(nullptr, options.height, options.width);
    const auto diagram = drawSounding(renderer, profile, control, options, pictureCredit);
    renderer.setSkewT(diagram.get());
    const bool saved = renderer.savePlot(path, options.width, options.height, type);
    renderer.setSkewT(nullptr);
    return saved;
}

} // namespace veyra
