#include "gui/qtutil/FileManager.h"

#include "core/util/Files.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>

namespace veyra {

namespace {

std::optional<QByteArray> contentsOf(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray contents = file.readAll();
    return file.error() == QFile::NoError ? std::optional(std::move(contents)) : std::nullopt;
}

void notify(bool interactive, const QString& title, const QString& text)
{
    if (interactive)
        showWarning(nullptr, title, text);
    else
        qCWarning(wlog_util).noquote() << text;
}

std::function<void(const QString&)>& fatalTeller()
{
    static std::function<void(const QString&)> teller;
    return teller;
}

[[noreturn]] void failFatally(const QString& reason)
{
    const QString text = FileManager::tr("Fatal: %1 \nHint: check your directory permissions.").arg(reason);
    const auto& teller = fatalTeller();
    if (teller)
        teller(text);
    else if (messageBoxesShown())
        qCCritical(wlog_util).noquote() << text;
    // A box that is not shown is a log line of its own.
    if (messageBoxesShown() || !teller)
        showCritical(nullptr, FileManager::tr("Veyra Fatal Error"), text);
    std::exit(1);
}

} // namespace

FileManager::FileManager(QString target, QString source)
    : _target(std::move(target)), _source(std::move(source))
{
}

void FileManager::checkExistence(bool interactive) const
{
    if (QFile(_target).open(QIODevice::ReadOnly))
        return;
    if (QFileInfo::exists(_target)) {
        notify(interactive, tr("Veyra File Open"),
               tr("Unable to open file: \"%1\"\nVeyra will create a copy for you.")
                   .arg(QFileInfo(_target).fileName()));
        // What cannot be read cannot be copied, but it can be renamed.
        const QString backup = backupPath(-1);
        if (!QDir().rename(_target, backup))
            failFatally(tr("Veyra is unable to create the file %1.").arg(backup));
    }
    copyFile(_source, _target);
}

void FileManager::updateFile(bool interactive) const
{
    const std::optional<QByteArray> current = contentsOf(_source);
    if (!current)
        return notify(interactive, tr("Veyra File Update"),
                      tr("Unable to access the resource %1").arg(_source));
    if (contentsOf(_target) == current)
        return;
    if (QFileInfo::exists(_target))
        notify(interactive, tr("Veyra File Update"),
               tr("Your %1 appears to be out of date. Veyra will update it.")
                   .arg(QFileInfo(_target).fileName()));
    copyFile(_source, _target);
}

QString FileManager::backupPath(double version) const
{
    const QString extension = QRegularExpression(R"(\.\w+$)").match(_target).captured();
    const QString stem = _target.chopped(extension.size()) + '_' + QString::number(version);
    QString path = stem + extension;
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = stem + '_' + QString::number(number) + extension;
    return path;
}

QString FileManager::upgradeVersion(double version) const
{
    QString backup = backupPath(version);
    copyFile(_target, backup);
    if (QFileInfo::exists(_source))
        copyFile(_source, _target);
    return backup;
}

void FileManager::tellFatalFailuresTo(std::function<void(const QString&)> teller)
{
    fatalTeller() = std::move(teller);
}

void FileManager::copyFile(const QString& from, const QString& to)
{
    const std::optional<QByteArray> contents = contentsOf(from);
    if (!contents)
        failFatally(tr("Veyra is unable to read the file %1.").arg(from));

    const QString directory = QFileInfo(to).absolutePath();
    if (!QDir().mkpath(directory))
        failFatally(tr("Veyra is unable to create the directory %1 for %2.").arg(directory, from));

    if (QFileInfo(to).isFile())
        QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
    if (!replaceFile(QFile::encodeName(to).toStdString(),
                     std::string_view(contents->constData(), contents->size())))
        failFatally(tr("Veyra is unable to create the file %1.").arg(to));
}

} // namespace veyra
