#pragma once

#include "apps/batchveyra/FileTableWidget.h"

#include <QDialog>
#include <QPrinter>

#include <map>
#include <vector>

class QTextBrowser;

namespace veyra {

class TextPrinter;

/// The outcomes of a batch, to read, to print and to save as PDF or CSV.
class BatchSummary : public QDialog {
    Q_OBJECT

public:
    using QcINFO = FileTableWidget::FileItem::QcINFO;
    using PATHSTATUS = FileTableWidget::FileItem::PATHSTATUS;

    explicit BatchSummary(QWidget* parent = nullptr);

    /// Starts the summary of a new batch.
    void createHeader(const std::string& setName, const std::string& version, const std::string& dateTime);
    /// Takes the place of an earlier outcome of the same file. It shows with the next `createSummary`.
    void updateSummary(const QcINFO& outcome);
    void createSummary();
    void reset();

    /// How many files have that outcome.
    [[nodiscard]] int count(PATHSTATUS status) const;

public slots:
    /// Switches between all files and those with an error.
    void errsOnly();
    void save();
    void print();

private:
    [[nodiscard]] std::vector<QcINFO> shownOutcomes() const;
    [[nodiscard]] std::string createHtmlSummary() const;
    [[nodiscard]] std::string createCsvSummary() const;
    [[nodiscard]] TextPrinter pages();

    QTextBrowser* _tbSummary;
    QPushButton* _btnQcErr;
    QPrinter _printer{QPrinter::HighResolution};

    std::vector<std::pair<std::string, std::string>> _header; ///< label and value; empty without a batch
    std::map<std::string, QcINFO> _outcomes;                  ///< by path
    std::string _csv;                                         ///< what the view shows
    bool _errorsOnly = false;
};

} // namespace veyra
