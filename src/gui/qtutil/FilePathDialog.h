#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace veyra {

/// Asks for one path or name, and leaves it to the caller to check it. The memo is plain text.
class FilePathDialog : public QDialog {
    Q_OBJECT

public:
    /// In `directoryMode` Browse chooses a directory, otherwise a database file, existing or new.
    FilePathDialog(const QString& title, const QString& memo, bool directoryMode, QWidget* parent);

    void setFilePath(const QString& path);
    /// The text of the field, however the dialog was closed.
    [[nodiscard]] QString getFilePath() const;

    /// The title of the chooser that Browse opens.
    void setSubTitle(const QString& text) { _subTitle = text; }
    void setPixmap(const QPixmap& picture, int width, int height);
    void showCancel(bool show);
    void hideBrowse();

    /// Runs the chooser that Browse opens, from the home directory. Empty when it was cancelled.
    [[nodiscard]] static QString browse(QWidget* parent, const QString& title, bool directoryMode);

public slots:
    void changeFilePath();

private:
    QLabel* _imageLabel;
    QLineEdit* _pathEditor;
    QPushButton* _btnBrowse;
    QDialogButtonBox* _btnBox;
    QString _subTitle;
    bool _directoryMode;
};

} // namespace veyra
