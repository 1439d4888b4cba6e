#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "gui/synoptic/DbUtils.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veyra {

void VeyraMainWindow::openSoundingDB()
{
    const BusyState::Scope busy(_busy);
    handOutSoundingDB(nullptr);
    // Finding or making one means asking the user.
    const QString path = QString::fromStdString(_configSet->text("SoundingDBPath"));
    _soundingDBFault.clear();
    if (_noDialogs && !QFileInfo(path).isFile()) {
        _soundingDB.reset();
        displayErrorMessage(tr("There is no sounding database at \"%1\", so none is used.").arg(path), false,
                            tr("Levels Database Error"));
    } else {
        _soundingDB = openSoundingDBOrReport(this, *_configSet, std::move(_soundingDB));
        if (!_soundingDB)
            _soundingDBFault = tr("The sounding is not stored, since the sounding database \"%1\" cannot be "
                                  "used.")
                                   .arg(path);
    }
    handOutSoundingDB(_soundingDB.get());
}

void VeyraMainWindow::handOutSoundingDB(SoundingDB* db)
{
    if (_synoptic)
        _synoptic->setSoundingDB(db);
    for (VeyraViewController* view : soundingWindows())
        view->setSoundingDB(db);
}

void VeyraMainWindow::changeSoundingDB()
{
    if (_busy.isBusy())
        return;
    initConfigSet();
    openSoundingDB();
    updateSynopticMapTitle();
    if (_synoptic && !_soundingDB)
        _synoptic->parentWidget()->close();
}

void VeyraMainWindow::synoptic()
{
    if (_synoptic)
        return setActiveSubWindow(static_cast<QMdiSubWindow*>(_synoptic->parentWidget()));
    if (!_soundingDB)
        return displayErrorMessage(
            tr("The synoptic map is not available, because no sounding database is open."), false,
            tr("Levels Database Error"));

    const BusyState::Scope busy(_busy);
    initConfigSet();
    _geoDB = openGeoDBOrReport(this, *_configSet);
    if (!_geoDB)
        return;

    _synoptic = new SynopticWidget(*_geoDB, _soundingDB.get(), printer());
    connect(this, &VeyraMainWindow::updateSounding, _synoptic, &SynopticWidget::addNewSounding);
    connect(_synoptic, &SynopticWidget::openSounding, this, &VeyraMainWindow::processFile);
    connect(_synoptic, &SynopticWidget::changeSoundingDB, this, &VeyraMainWindow::changeSoundingDB);
    connect(_synoptic, &QObject::destroyed, this, &VeyraMainWindow::synopticDestroyed);
    _form.mdiArea->addSubWindow(_synoptic)->showMaximized();
    updateSynopticMapTitle();
    updateMenus();
}

void VeyraMainWindow::synopticDestroyed()
{
    _synoptic = nullptr;
    _geoDB.reset();
}

void VeyraMainWindow::updateSynopticMapTitle()
{
    if (_synoptic)
        _synoptic->setMapTitle(_configSet->text("SynopticMapTitle"));
}

} // namespace veyra
