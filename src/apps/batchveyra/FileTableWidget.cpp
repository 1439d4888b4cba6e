#include "apps/batchveyra/FileTableWidget.h"

#include "core/util/Files.h"
#include "gui/qtutil/MessageBoxes.h"

#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTimer>

#include <algorithm>

namespace veyra {

namespace {

enum Column { statusColumn, pathColumn };

struct Look {
    const char* text;
    const char* icon;
    const char* errorColour;
};

/// By PATHSTATUS.
constexpr Look looks[] = {
    {"Unprocessed", ":/Images/ButtonGray.png"},
    {"Processing", ":/Images/ButtonYellow.png"},
    {"Success", ":/Images/ButtonGreen.png"},
    {"FileError", ":/Images/ButtonRed.png", "red"},
    {"QcError", ":/Images/ButtonOrange.png", "orange"},
};

constexpr QColor derivedBackground(235, 255, 255);

/// What is there, or the regular files directly inside a folder.
QStringList filesAt(const QString& path)
{
    if (const QFileInfo dropped(path); !dropped.isDir())
        return dropped.exists() ? QStringList{path} : QStringList();

    QStringList files;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files))
        files.append(entry.absoluteFilePath());
    return files;
}

} // namespace

FileTableWidget::FileTableWidget(QWidget* parent) : QTableWidget(0, 2, parent)
{
    for (const Look& look : looks)
        _icons.emplace_back(look.icon);

    setAcceptDrops(true);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalHeaderLabels({tr("Status"), tr("File Path")});
    horizontalHeader()->setStretchLastSection(true);
    showInstructions();
}

void FileTableWidget::showInstructions()
{
    const std::pair<int, QString> steps[] = {
        {2, tr(" 1. Choose the save folder and product types.")},
        {3, tr(" 2. To select input files, drag and drop files or directories into this area. "
               "(Use File->Add Files on OSX)")},
        {4, tr(" 3. Click the \"Process\" button to begin the QC processing.")},
        {6, tr(" Note: If a file has a processing error, hover the pointer over the status indicator "
               "to display a diagnostic message.")},
    };
    setRowCount(7);
    setShowGrid(false);
    setItem(2, statusColumn, new QTableWidgetItem(tr("   Instructions:")));
    for (const auto& [row, text] : steps)
        setItem(row, pathColumn, new QTableWidgetItem(text));
    fitInstructions();
}

void FileTableWidget::fitInstructions()
{
    resizeColumnToContents(statusColumn);
    // The longer texts need a second line.
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, pathColumn))
            setRowHeight(row, 3 * fontMetrics().lineSpacing());
}

void FileTableWidget::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // A style sheet's font comes only when the table is first shown.
    if (event->type() == QEvent::FontChange && _items.empty() && rowCount() > 0)
        fitInstructions();
}

void FileTableWidget::add(const std::vector<std::string>& paths)
{
    QStringList refused;
    for (const std::string& given : paths) {
        // Reading a pipe or a device could wait for ever, and would hold the whole batch.
        if (const std::string kind = specialFileKind(given); !kind.empty()) {
            refused << tr("\"%1\" is %2.").arg(QString::fromStdString(given), QString::fromStdString(kind));
            continue;
        }
        const std::string path = QFileInfo(QString::fromStdString(given)).absoluteFilePath().toStdString();
        const auto place = std::ranges::lower_bound(_items, path, {}, &QcINFO::path);
        if (place != _items.end() && place->path == path)
            *place = {path};
        else
            _items.insert(place, {path});
    }
    updateTable();
    if (static_cast<std::size_t>(refused.size()) < paths.size())
        emit filesChanged();
    // Not in the middle of a drop, whose source would wait for the box too.
    if (!refused.isEmpty())
        QTimer::singleShot(0, this, [this, text = refused.join('\n')] {
            showWarning(this, tr("Add Files"),
                        tr("Only regular files can be processed. Not added:\n%1").arg(text));
        });
}

void FileTableWidget::removePath(const std::string& path, bool redraw)
{
    if (const int row = rowOf(path); row >= 0)
        _items.erase(_items.begin() + row);
    if (redraw)
        updateTable();
}

void FileTableWidget::removeSelected()
{
    std::vector<std::string> selected;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (index.row() < fileCount())
            selected.push_back(_items[index.row()].path);
    if (selected.empty())
        return;

    for (const std::string& path : selected)
        removePath(path, false);
    updateTable();
    emit filesChanged();
}

void FileTableWidget::removeAll()
{
    _items.clear();
    updateTable();
}

void FileTableWidget::showPath(bool full)
{
    _showFullPath = full;
    updateTable();
}

void FileTableWidget::updateTable()
{
    setRowCount(0);
    setShowGrid(true);
    setRowCount(fileCount());
    for (int row = 0; row < fileCount(); ++row)
        drawRow(row);
    emit tblUpdated();
}

std::vector<std::string> FileTableWidget::filePaths() const
{
    std::vector<std::string> paths;
    std::ranges::transform(_items, std::back_inserter(paths), &QcINFO::path);
    return paths;
}

int FileTableWidget::rowOf(const std::string& path) const
{
    const auto found = std::ranges::lower_bound(_items, path, {}, &QcINFO::path);
    return found != _items.end() && found->path == path ? static_cast<int>(found - _items.begin()) : -1;
}

void FileTableWidget::setStatus(const QcINFO& info)
{
    if (const int row = rowOf(info.path); row >= 0) {
        _items[row] = {info.path, info.status, info.errMsg, info.derived || _items[row].derived};
        drawRow(row);
    }
    emit tblUpdated();
}

void FileTableWidget::drawRow(int row)
{
    const QcINFO& info = _items[row];
    const auto status = static_cast<std::size_t>(info.status);

    auto* statusCell = new QTableWidgetItem(_icons[status], looks[status].text);
    statusCell->setTextAlignment(Qt::AlignCenter);
    statusCell->setFont(QFont("Arial", 8, QFont::Bold, true));
    const std::size_t hidden = _showFullPath ? 0 : parentPath(info.path).size();
    auto* pathCell = new QTableWidgetItem(QString::fromStdString(info.path.substr(hidden)));

    for (QTableWidgetItem* cell : {statusCell, pathCell}) {
        if (info.failed()) {
            cell->setToolTip(plainToolTip(QString::fromStdString(info.errMsg)));
            cell->setForeground(QColor(looks[status].errorColour));
        }
        if (info.derived)
            cell->setBackground(derivedBackground);
    }
    setItem(row, statusColumn, statusCell);
    setItem(row, pathColumn, pathCell);
}

void FileTableWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FileTableWidget::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;

    std::vector<std::string> paths;
    for (const QUrl& url : urls)
        for (const QString& file : filesAt(url.toLocalFile()))
            paths.push_back(file.toStdString());
    event->accept();
    add(paths);
}

} // namespace veyra
