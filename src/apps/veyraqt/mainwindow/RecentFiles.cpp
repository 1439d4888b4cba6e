#include "apps/veyraqt/mainwindow/RecentFiles.h"

#include "gui/qtutil/UserSettings.h"

#include <QFile>

namespace veyra::recentFiles {

namespace {

constexpr char key[] = "Recent_Files";

void store(const QStringList& paths)
{
    UserSettings(editorSettingsName).setValue(key, paths);
}

} // namespace

QStringList list()
{
    return UserSettings(editorSettingsName).value(key).toStringList();
}

void add(const QString& path)
{
    QStringList paths = list();
    paths.removeAll(path);
    paths.prepend(path);
    store(paths.mid(0, maxCount));
}

void promote(const QString& path)
{
    if (list().contains(path))
        add(path);
}

void prune()
{
    QStringList readable;
    for (const QString& path : list())
        if (QFile(path).open(QIODevice::ReadOnly))
            readable << path;
    store(readable);
}

} // namespace veyra::recentFiles
