#pragma once

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

#include <string>
#include <vector>

namespace veyra::test {

/// False when the area refuses the drag as it enters.
inline bool dragOnto(QAbstractScrollArea& area, const QMimeData& data)
{
    QDragEnterEvent entry({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area.viewport(), &entry);
    if (!entry.isAccepted())
        return false;
    QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    return QCoreApplication::sendEvent(area.viewport(), &release);
}

inline void dropFiles(QAbstractScrollArea& area, const std::vector<std::string>& paths)
{
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    QMimeData data;
    data.setUrls(urls);
    dragOnto(area, data);
}

} // namespace veyra::test
