#include "gui/qtutil/FilePathDialog.h"

#include "gui/qtutil/Named.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veyra {

FilePathDialog::FilePathDialog(const QString& title, const QString& memo, bool directoryMode, QWidget* parent)
    : QDialog(parent), _imageLabel(named<QLabel>("_imageLabel", tr("Image"))),
      _pathEditor(named<QLineEdit>("_pathEditor")),
      _btnBrowse(named<QPushButton>("_btnBrowse", tr("Browse..."))),
      _btnBox(named<QDialogButtonBox>("_btnBox", QDialogButtonBox::Ok)), _directoryMode(directoryMode)
{
    setObjectName("FilePathDialogWidget");
    setWindowTitle(title);

    auto* memoLabel = named<QLabel>("_memoLabel", memo);
    memoLabel->setTextFormat(Qt::PlainText);
    QFont memoFont;
    memoFont.setPointSize(10);
    memoLabel->setFont(memoFont);
    _imageLabel->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {_imageLabel, memoLabel})
        label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    auto* memoRow = named<QHBoxLayout>("horizontalLayout_2");
    memoRow->addWidget(_imageLabel, 3);
    memoRow->addSpacing(10);
    memoRow->addWidget(memoLabel, 6);
    auto* pathRow = named<QHBoxLayout>("horizontalLayout");
    pathRow->addWidget(_pathEditor);
    pathRow->addWidget(_btnBrowse);
    auto* column = named<QVBoxLayout>("verticalLayout", this);
    column->addLayout(memoRow);
    column->addLayout(pathRow);
    column->addWidget(_btnBox);
    resize(349, 106);

    // Return means OK, also after browsing.
    _btnBrowse->setAutoDefault(false);
    connect(_btnBrowse, &QPushButton::clicked, this, &FilePathDialog::changeFilePath);
    connect(_btnBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(_btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FilePathDialog::setFilePath(const QString& path)
{
    _pathEditor->setText(path);
}

QString FilePathDialog::getFilePath() const
{
    return _pathEditor->text();
}

void FilePathDialog::setPixmap(const QPixmap& picture, int width, int height)
{
    _imageLabel->setPixmap(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void FilePathDialog::showCancel(bool show)
{
    _btnBox->setStandardButtons(QDialogButtonBox::Ok |
                                (show ? QDialogButtonBox::Cancel : QDialogButtonBox::NoButton));
}

void FilePathDialog::hideBrowse()
{
    _btnBrowse->hide();
}

void FilePathDialog::changeFilePath()
{
    const QString chosen = browse(this, _subTitle, _directoryMode);
    if (!chosen.isEmpty())
        setFilePath(chosen);
}

QString FilePathDialog::browse(QWidget* parent, const QString& title, bool directoryMode)
{
    QFileDialog chooser(parent);
    chooser.setWindowTitle(title);
    if (directoryMode) {
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
    } else {
        chooser.setNameFilter(tr("SQLite Database (*.sqlite);;All Files (*.*)"));
    }
    chooser.setLabelText(QFileDialog::Accept, "OK");
    chooser.setDirectory(QDir::homePath() + QDir::separator());
    return chooser.exec() == QDialog::Accepted ? chooser.selectedFiles().value(0) : QString();
}

} // namespace veyra
