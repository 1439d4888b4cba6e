#pragma once

#include <QIcon>
#include <QTableWidget>

#include <string>
#include <vector>

namespace veyra {

/// The input files of a batch with their states, one row each in the byte order of their absolute paths.
/// Files and folders can be dropped on it. Until it is first drawn it shows instructions.
class FileTableWidget : public QTableWidget {
    Q_OBJECT

public:
    /// One input file of a batch: its state, and the record of how far it has come, which the batch run
    /// reports and the table and the batch summary show.
    struct FileItem {
        enum class PATHSTATUS {
            Unprocessed,
            Processing,
            Success,
            FileError, ///< it could not be read, so it has no products
            QcError,   ///< it was processed, but there is something to say about it
        };

        struct QcINFO {
            std::string path;
            PATHSTATUS status = PATHSTATUS::Unprocessed;
            std::string errMsg;   ///< plain text of one or more lines
            bool derived = false; ///< the descent that was split off an ascent of the batch

            [[nodiscard]] bool failed() const
            {
                return status == PATHSTATUS::FileError || status == PATHSTATUS::QcError;
            }
        };
    };
    using QcINFO = FileItem::QcINFO;
    using PATHSTATUS = FileItem::PATHSTATUS;

    explicit FileTableWidget(QWidget* parent = nullptr);

    /// A path that is there already starts again as Unprocessed.
    void add(const std::vector<std::string>& paths);
    /// Without `redraw`, `updateTable` must follow.
    void removePath(const std::string& path, bool redraw);
    void removeSelected();
    void removeAll();
    /// Whether the rows show whole paths, as at first, or only file names.
    void showPath(bool full);
    void updateTable();

    [[nodiscard]] std::vector<std::string> filePaths() const;
    [[nodiscard]] int fileCount() const { return static_cast<int>(_items.size()); }
    /// -1 when the path is not in the table.
    [[nodiscard]] int rowOf(const std::string& path) const;

    /// Draws that file's row alone. A row that was once marked as derived stays so.
    void setStatus(const QcINFO& info);

signals:
    /// Something was drawn anew.
    void tblUpdated();
    /// Files were added or selected ones removed, so that a position in the list means another file now.
    void filesChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    /// What was decided on entry holds for the whole table.
    void dragMoveEvent(QDragMoveEvent* /*event*/) override {}
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showInstructions();
    /// Makes room for the instructions in the table's font.
    void fitInstructions();
    void drawRow(int row);

    std::vector<QcINFO> _items; ///< as the rows
    std::vector<QIcon> _icons;  ///< by status
    bool _showFullPath = true;
};

} // namespace veyra
