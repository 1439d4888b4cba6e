// Saving and printing the synoptic window's map.
#include "core/util/Files.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/synoptic/GeoMapView.h"
#include "gui/synoptic/StationLevels.h"
#include "gui/synoptic/SynopticForm.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <optional>

namespace veyra {

namespace {

struct PictureFile {
    QString path;
    QString extension;
    const char* format;
};

/// The format is that of the filter the user leaves selected, whatever the name.
std::optional<PictureFile> askForFile(QWidget* parent, const QString& title, const QString& suggestedName)
{
    QString filter = SynopticWidget::tr("PNG Image (*.png)");
    const QString path =
        QFileDialog::getSaveFileName(parent, title, QDir::homePath() + '/' + suggestedName,
                                     SynopticWidget::tr("JPEG Image (*.jpg);;PNG Image (*.png)"), &filter);
    if (path.isEmpty())
        return std::nullopt;
    return filter.contains(".jpg") ? PictureFile{path, ".jpg", "JPEG"} : PictureFile{path, ".png", "PNG"};
}

bool writePicture(QWidget* parent, const QPixmap& picture, const QString& path, const char* format)
{
    QBuffer encoded;
    if (picture.save(&encoded, format) &&
        writeFile(QFile::encodeName(path).toStdString(), encoded.data().toStdString()))
        return true;
    showWarning(parent, SynopticWidget::tr("File Save Error"),
                SynopticWidget::tr("Veyra cannot write the picture\n\"%1\"").arg(path));
    return false;
}

/// The file dialog has asked only about the name as it was typed.
bool mayReplace(QWidget* parent, const QString& path)
{
    return !QFileInfo(path).isFile() ||
           showMessage(parent, QMessageBox::Warning, SynopticWidget::tr("Veyra - Save Synoptic Map"),
                       SynopticWidget::tr("%1 already exists.\nDo you want to replace it?").arg(path),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString namePrefix(const QString& path)
{
    const int nameStart = path.lastIndexOf('/') + 1;
    return path.left(nameStart) + path.mid(nameStart).remove("LevelName").remove(".jpg").remove(".png");
}

QString withoutBlanks(QString text)
{
    return text.remove(' ');
}

bool isCaptured(const QPixmap& picture, const char* purpose)
{
    if (picture.isNull())
        qWarning("Failed to capture the synoptic map for %s", purpose);
    return !picture.isNull();
}

/// As large as the page allows, without distortion.
void paintPicture(QWidget* parent, const QPixmap& picture, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        showWarning(parent, SynopticWidget::tr("Print Error"),
                    SynopticWidget::tr("Veyra cannot print the map."));
        return;
    }
    const QRect page = painter.viewport();
    painter.setViewport({page.topLeft(), picture.size().scaled(page.size(), Qt::KeepAspectRatio)});
    painter.setWindow(picture.rect());
    painter.drawPixmap(picture.rect(), picture);
}

} // namespace

QPixmap SynopticWidget::grabMap()
{
    // A window that was never shown gets its size only by being grabbed.
    const QPixmap picture = _form->mapFrame->grab();
    return _form->map->finishResize() ? _form->mapFrame->grab() : picture;
}

void SynopticWidget::save()
{
    const QPixmap picture = grabMap();
    if (!isCaptured(picture, "saving"))
        return;
    const std::optional<PictureFile> file =
        askForFile(this, tr("Veyra - Save Synoptic Map"),
                   tr("SynMap_") + withoutBlanks(_form->levelSelect->currentText()));
    if (!file)
        return;

    const bool complete = file->path.endsWith(file->extension);
    const QString path = complete ? file->path : file->path + file->extension;
    if (complete || mayReplace(this, path))
        writePicture(this, picture, path, file->format);
}

void SynopticWidget::saveAll()
{
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss");
    const std::optional<PictureFile> file =
        askForFile(this, tr("Veyra - Save Synoptic Maps"), "SynMap_" + stamp + "_LevelName");
    if (!file)
        return;
    const QString prefix = namePrefix(file->path);

    const int count = _form->levelSelect->count();
    QProgressDialog progress(tr("Saving levels..."), tr("Cancel"), 0, count, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowTitle(tr("Saving Levels..."));
    progress.show();

    readSoundings();
    for (int index = 0; index < count; ++index) {
        progress.setValue(index);
        if (progress.wasCanceled())
            break;
        _stationLevel = &stationLevels[index];
        _levelHasData = false;
        updateStationModel();
        if (!_levelHasData)
            continue;

        const QString level = _form->levelSelect->itemText(index);
        progress.setLabelText(tr("Saving \"%1\" level ...").arg(level));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QPixmap picture = grabMap();
        if (!picture.isNull() &&
            !writePicture(this, picture, prefix + withoutBlanks(level) + file->extension, file->format))
            break;
    }
    progress.setValue(count);
    levelChanged();
}

void SynopticWidget::print()
{
    const QPixmap picture = grabMap();
    if (!isCaptured(picture, "printing"))
        return;
    QPrintDialog dialog(_printer, this);
    dialog.setWindowTitle(tr("Veyra - Print Synoptic Map"));
    if (dialog.exec() == QDialog::Accepted)
        paintPicture(this, picture, *dialog.printer());
}

void SynopticWidget::printPreview()
{
    QPrintPreviewDialog dialog(_printer, this);
    dialog.setWindowTitle(tr("Veyra - Print Preview Synoptic Map"));
    dialog.setMinimumSize(750, 600);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &SynopticWidget::mapPreview);
    dialog.exec();
}

void SynopticWidget::mapPreview(QPrinter* printer)
{
    if (const QPixmap picture = grabMap(); isCaptured(picture, "printing"))
        paintPicture(this, picture, *printer);
}

} // namespace veyra
