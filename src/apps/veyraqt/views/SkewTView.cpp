#include "apps/veyraqt/views/SkewTView.h"

#include "apps/veyraqt/views/PicturePrinter.h"
#include "core/control/EditorControl.h"
#include "core/control/Profile.h"
#include "core/products/SoundingDiagram.h"
#include "gui/qtutil/Named.h"
#include "gui/skewtqt/SkewTAdapterQt.h"
#include "gui/skewtqt/SoundingPicture.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace veyra {

using skewt::SkewTAdapterQt;
using skewt::SkewTOptions;

namespace {

constexpr struct {
    const char* option;
    const char* ending;
} automaticPictures[] = {
    {"SkewtAutoSaveFmtPng", "skewt.png"},
    {"SkewtAutoSaveFmtJpg", "skewt.jpeg"},
    {"SkewtAutoSaveFmtSvg", "skewt.svg"},
};

} // namespace

SkewTView::SkewTView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : VeyraView(doc, printer, parent), _renderer(named<SkewTAdapterQt>("_skewt"))
{
    setObjectName("SkewTView");
    auto* unzoom = named<QPushButton>("_unzoom", tr("Unzoom"));
    connect(unzoom, &QPushButton::clicked, _renderer, &SkewTAdapterQt::unzoom);
    connect(_renderer, &SkewTAdapterQt::printRequested, this, &SkewTView::print);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(tr("Drag to zoom in, right click to go back.")), 1);
    controls->addWidget(unzoom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(_renderer, 1);
}

SkewTView::~SkewTView()
{
    _renderer->setSkewT(nullptr);
}

void SkewTView::update()
{
    const bool qc = editor().QCready();
    const Source source{qc, qc ? editor().QCversion() : editor().rawVersion(), SkewTOptions(configSet())};
    if (source == _shown)
        return;
    _shown = source;
    _diagram = drawSounding(*_renderer, profile(), editor(), source.options, pictureCredit);
    _renderer->setSkewT(_diagram.get());
}

Profile SkewTView::profile() const
{
    return editor().QCready() ? Profile::fromQC(editor()) : Profile::fromRaw(editor());
}

PicturePrinter SkewTView::picturePrinter()
{
    return {printer(), [this](QPainter& painter, const QRect& area) { _renderer->drawOn(painter, area); }};
}

bool SkewTView::printPreview()
{
    picturePrinter().preview(this, tr("Veyra - Print Preview Skew-T"));
    return true;
}

bool SkewTView::print()
{
    return picturePrinter().print(this, tr("Veyra - Print Skew-T"));
}

bool SkewTView::save()
{
    const std::optional<SaveTarget> target =
        askSaveTarget(tr("Veyra - Save Skew-T"), "SkewTPlotSaveDir", "skewt",
                      tr("PNG Image (*.png);;JPEG Image (*.jpeg);;SVG Image (*.svg)"));
    SkewTOptions options(configSet());
    if (_diagram)
        options.limits = _diagram->limits();
    return target && write(target->path, options);
}

bool SkewTView::autoSave()
{
    // A TEMP message has no table of samples to draw.
    const auto empty = editor().soundingType() == SoundingType::Wmo
                           ? whyRawProductIsEmpty(editor(), profile())
                           : std::nullopt;
    bool written = true;
    for (const auto& [option, ending] : automaticPictures) {
        if (!configSet().boolValue(option))
            continue;
        if (empty)
            reportLeftOut(autoSavePath(ending), *empty);
        else
            written &= saveWithFilename(autoSavePath(ending));
    }
    return written;
}

bool SkewTView::saveWithFilename(const QString& path)
{
    return write(path, SkewTOptions(configSet()));
}

bool SkewTView::write(const QString& path, const SkewTOptions& options)
{
    const std::string file = QFile::encodeName(path).toStdString();
    if (path.endsWith(".svg"))
        return reportSave(saveBytes(file, soundingSvg(profile(), editor(), options)));
    if (!path.endsWith(".png") && !path.endsWith(".jpeg"))
        return false;

    using Type = SkewTAdapterQt::PlotFileType;
    const Type type = path.endsWith(".png") ? Type::PNG : Type::JPEG;
    return reportSave(saveSoundingPicture(file, profile(), editor(), options, type), path);
}

} // namespace veyra
