#include "gui/configui/VeyraAdvConfigController.h"

#include "gui/configui/Scrolling.h"
#include "gui/configui/VeyraAutoSave.h"
#include "gui/configui/VeyraGraphConfig.h"
#include "gui/configui/VeyraOtherOptions.h"
#include "gui/configui/VeyraQcConfig.h"
#include "gui/configui/VeyraSynopticMap.h"
#include "gui/configui/WMOConfigForm.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/WaitCursor.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace veyra {

namespace {

constexpr QSize smallestAtFirst(825, 694);
/// Room for what the window manager puts around the dialog.
constexpr QSize windowFrame(16, 40);

} // namespace

VeyraAdvConfigController::VeyraAdvConfigController(QWidget* parent, VeyraConfigSet& set, SoundingDB* db,
                                                   int openWindows)
    : QDialog(parent), _tabs(named<QTabWidget>("_advConfig_tabWidget"))
{
    setObjectName("VeyraAdvConfigControllerWidget");
    setWindowTitle(tr("Advanced Configuration Management"));
    setSizeGripEnabled(true);
    initializeTabs(set, db, openWindows);

    auto* buttons =
        named<QDialogButtonBox>("_advConfigButtonBox", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &VeyraAdvConfigController::okSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &VeyraAdvConfigController::cancelSelected);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(-1, 4, -1, 4);
    column->addWidget(_tabs);
    column->addWidget(buttons);
}

void VeyraAdvConfigController::initializeTabs(VeyraConfigSet& set, SoundingDB* db, int openWindows)
{
    addPage(new VeyraQcConfig(this, set), tr("&QC Parameters"));
    auto* processing = new VeyraOtherOptions(this, set, openWindows);
    addPage(processing, tr("&Processing"));
    addPage(new WMOConfigForm(this, set), tr("&WMO"));
    auto* autoSave = new VeyraAutoSave(this, set);
    addPage(autoSave, tr("&Auto Save"));
    addPage(new VeyraSynopticMap(this, set, db), tr("&Synoptic Map"));
    addPage(new VeyraGraphConfig(this, set), tr("&Visual"));
    connect(processing, &VeyraOtherOptions::qcMode, autoSave, &VeyraAutoSave::enAutoSave);
}

void VeyraAdvConfigController::addPage(VeyraAdvConfig* page, const QString& title)
{
    _tabs->addTab(scrolling(page), title);
    _pages.push_back(page);
}

void VeyraAdvConfigController::setVisible(bool visible)
{
    // Only now is the font known: the caller may have set a style sheet.
    if (visible && !testAttribute(Qt::WA_Resized))
        fitToPages();
    QDialog::setVisible(visible);
}

void VeyraAdvConfigController::fitToPages()
{
    ensurePolished();
    QSize largest;
    for (const VeyraAdvConfig* page : _pages)
        largest = largest.expandedTo(page->minimumSizeHint());

    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize aroundPage = sizeHint() - _tabs->sizeHint() +
                             QSize(2 * scrollBar, _tabs->tabBar()->sizeHint().height() + scrollBar);
    resize((largest + aroundPage)
               .expandedTo(smallestAtFirst)
               .boundedTo(screen()->availableSize() - windowFrame));
}

void VeyraAdvConfigController::okSelected()
{
    accept();
    applySelected();
}

void VeyraAdvConfigController::applySelected()
{
    const WaitCursor waiting;
    for (VeyraAdvConfig* page : _pages)
        page->updateConfigFromForm();
    emit saveConfiguration(true);
}

void VeyraAdvConfigController::cancelSelected()
{
    reject();
}

} // namespace veyra
