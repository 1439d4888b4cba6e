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
#include <QScrollArea>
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
    const bool fit = visible && !testAttribute(Qt::WA_Resized);
    QDialog::setVisible(visible);
    if (fit) {
        fitToPages();
        adjustPosition(parentWidget());
    }
}

void VeyraAdvConfigController::fitToPages()
{
    const int shown = _tabs->currentIndex();
    QSize largest;
    for (int i = 0; i < _tabs->count(); ++i) {
        // Only a page that has been shown has the fonts and margins of a style sheet that it inherits.
        _tabs->setCurrentIndex(i);
        largest = largest.expandedTo(_pages[i]->sizeHint()).expandedTo(_pages[i]->minimumSizeHint());
    }
    _tabs->setCurrentIndex(shown);
    const QSize aroundPage =
        size() - static_cast<QScrollArea*>(_tabs->currentWidget())->maximumViewportSize();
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
