#include "gui/configui/VeyraAdvConfigController.h"

#include "gui/configui/Scrolling.h"
#include "gui/configui/VeyraAutoSave.h"
#include "gui/configui/VeyraGraphConfig.h"
#include "gui/configui/VeyraOtherOptions.h"
#include "gui/configui/VeyraQcConfig.h"
#include "gui/configui/VeyraSynopticMap.h"
#include "gui/configui/WMOConfigForm.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/ScreenRoom.h"
#include "gui/qtutil/WaitCursor.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QTabWidget>

namespace veyra {

namespace {

constexpr QSize smallestAtFirst(825, 694);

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
    // Sized and placed before it is shown, so that the window manager puts its frame on the screen.
    if (visible && !testAttribute(Qt::WA_Resized)) {
        fitToPages();
        placeOnScreen(*this, parentWidget());
    }
    QDialog::setVisible(visible);
}

void VeyraAdvConfigController::fitToPages()
{
    // The pages take the fonts and margins of a style sheet that they inherit when they are polished. The
    // hidden ones do not pass the change on to the sizes that their layouts keep, so these are made again.
    ensurePolished();
    for (QWidget* each : findChildren<QWidget*>())
        each->updateGeometry();
    for (QLayout* each : findChildren<QLayout*>())
        each->invalidate();
    QSize largest;
    QSize scrolled; // what the tabs make room for, which is no more than a scroll area's largest hint
    for (int i = 0; i < _tabs->count(); ++i) {
        largest = largest.expandedTo(_pages[i]->sizeHint()).expandedTo(_pages[i]->minimumSizeHint());
        scrolled = scrolled.expandedTo(_tabs->widget(i)->sizeHint());
    }
    const QSize aroundPage = sizeHint() - scrolled;
    resize((largest + aroundPage).expandedTo(smallestAtFirst).boundedTo(roomOnScreen(*this)));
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
