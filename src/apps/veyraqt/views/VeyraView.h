#pragma once

#include "core/products/Product.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QPrinter;
class QTextDocument;

namespace veyra {

class ConfigSet;
class DocumentController;
class TextPrinter;

/// What a round of saving has to tell the user.
struct SaveReport {
    /// Lines that each name a file that could not be written.
    std::vector<std::string> failures;
    /// The products not written because they would hold nothing of the sounding: the paths, by the reason.
    std::map<std::string, std::vector<std::string>> leftOut;

    struct Notice {
        QString text;
        bool isCritical;
        QString title;
    };
    /// For `errorMessage`: the failures as an error, the products left out as a warning.
    [[nodiscard]] std::vector<Notice> notices() const;
};

/// One message for failed saves: a single one as it is, several under a line that counts them.
[[nodiscard]] QString failedSavesMessage(const std::vector<std::string>& failures);
/// One message for the products left out, with the reasons.
[[nodiscard]] QString leftOutMessage(const std::map<std::string, std::vector<std::string>>& leftOut);

/// The base of the pages of a sounding window: how the window drives them, and the rules for saving and
/// printing that they share.

class VeyraView : public QWidget {
    Q_OBJECT

public:
    /// The document has read its file. It and the printer, which all windows share, outlive the page.
    VeyraView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    /// Refills the page, after every processing run and when its tab is entered. To repaint, call
    /// `QWidget::update`.
    virtual void update() {}
    virtual bool printPreview() { return false; }
    virtual bool print() { return false; }
    virtual bool save() { return false; }
    virtual bool autoSave() { return false; }
    /// Called when the user turns to another tab, before that page's `update`.
    virtual void leavingView() {}

    /// Whether the page offers Save, Print with Print Preview, and Recompute. All three begin true.
    [[nodiscard]] bool getSave() const { return _saveFlag; }
    [[nodiscard]] bool getPrint() const { return _printFlag; }
    [[nodiscard]] bool getRecompute() const { return _recomputeFlag; }
    void setSave(bool offered) { _saveFlag = offered; }
    void setPrint(bool offered) { _printFlag = offered; }
    void setRecompute(bool offered) { _recomputeFlag = offered; }

    [[nodiscard]] DocumentController* getDoc() const { return _doc; }

    [[nodiscard]] QString getRootFilename() const;
    /// "QCAutoSaveDir", ending in '/'. When there is no such directory the user is told, and the option
    /// becomes the home directory.
    [[nodiscard]] QString getAutoSaveDir();
    /// That directory, the root name and the ending, such as "QC.nc".
    [[nodiscard]] QString autoSavePath(const QString& ending);

    /// As "WmoAutoSaveFmtTxt" and "SumAutoSaveFmtTxt" ask. False, and reported, when the file could not be
    /// written; the first also when there is a message and the option is off.
    bool autoSaveWMO();
    bool autoSaveSummary();
    /// These report a failure. Without a message the file is empty.
    bool saveWMOTextFile(const QString& path);
    bool saveSummaryTextFile(const QString& path);

    /// The save dialog, proposing the root name and `ending` in `dir`; "FixedSrcEnabled" overrides the
    /// directory. Empty when cancelled. `selectedFilter` preselects a filter and receives the chosen one.
    [[nodiscard]] QString getSaveFilename(const QString& caption, const QString& dir, const QString& ending,
                                          const QString& filter, QString* selectedFilter = nullptr);
    /// Appends the extension to a name that the save dialog gave without it, and then asks before
    /// replacing a file, as the dialog could not. Empty when the user declines.
    [[nodiscard]] QString completeFilename(const QString& chosen, const QString& extension);
    /// Stores the file's directory in that option, and saves the immediate options.
    void rememberSaveDir(const std::string& dirOption, const QString& path);

    struct SaveTarget {
        QString path;
        QString extension; ///< with its point
    };
    /// The three steps above in one, starting in the directory that the option holds (with an empty
    /// `dirOption`, at home). `filter` is like "Text (*.txt);;PDF (*.pdf)". A name typed with the extension
    /// of one of these is of that type; any other gets the extension of the chosen filter.
    [[nodiscard]] std::optional<SaveTarget> askSaveTarget(const QString& caption,
                                                          const std::string& dirOption, const QString& ending,
                                                          const QString& filter);

    /// Tells the user of a failure through `errorMessage`, or adds it to the report being gathered.
    /// Returns whether the file was written.
    bool reportSave(const SaveResult& result);
    bool reportSave(bool written, const QString& path);
    /// The same for a product that is not written because it would hold nothing, and why.
    void reportLeftOut(const QString& path, const std::string& reason);
    /// From now on a failed save or a product left out is added to `report`, for the window to tell in one
    /// message; null tells each again. A failure already there is not added twice.
    void gatherSaveFailures(SaveReport* report) { _report = report; }
    /// Runs `saving` and tells its failed saves in one message, unless they are being gathered already.
    void saveTogether(const std::function<void()>& saving);

    // A text document under a header with the title and the sounding's description, and above the credit
    // line. Titles are plain text.
    /// Asks with the print dialog.
    bool printDoc(const QTextDocument& document, const QString& title, const QString& subtitle);
    /// Runs a preview dialog.
    void previewDoc(const QTextDocument& document, const QString& title, const QString& subtitle);
    /// The same two for plain text in fixed columns.
    bool printListing(const QString& text, const QString& title);
    void previewListing(const QString& text, const QString& title);
    /// Asks for the name of a PDF file, and writes it.
    bool saveDoc(const QTextDocument& document, const QString& title, const QString& subtitle);
    /// Reports a failure.
    bool savePdf(const QTextDocument& document, const QString& title, const QString& subtitle,
                 const QString& path);

    /// A box titled "ERROR", whose text is plain; only a log line while boxes are off.
    void displayErrorMessage(const QString& text, bool critical);

    /// A column of a listing: the value in `format`, which prints one double `width` wide, and a blank.
    /// Blanks alone for a missing value.
    [[nodiscard]] static std::string convertData(double value, int width, const char* format);
    static void setEditValue(QLineEdit* field, double value, int precision, bool blank);
    /// So many underscores.
    [[nodiscard]] static QString straightLine(int length);

signals:
    /// True makes Recompute blink; false recomputes at once.
    void processRequest(bool flashIcon = true);
    /// For the main window, which shows it in a box or, running without dialogs, only logs it.
    void errorMessage(const QString& message, bool isCritical, const QString& title);

protected:
    /// The window's own options.
    [[nodiscard]] ConfigSet& configSet() const;
    [[nodiscard]] EditorControl& editor() const;
    [[nodiscard]] QPrinter& printer() const { return *_printer; }
    [[nodiscard]] QString description() const;
    /// The message as it is saved and sent, its end as "TempAppendNNNN" asks; empty when there is none.
    [[nodiscard]] std::string messageText() const;
    /// Saves the options that are flagged for immediate saving, and reports a failure.
    void saveConfig();

private:
    [[nodiscard]] TextPrinter textPrinter(const QTextDocument& document, const QString& title,
                                          const QString& subtitle) const;

    DocumentController* _doc;
    QPrinter* _printer;
    SaveReport* _report = nullptr;
    bool _saveFlag = true;
    bool _printFlag = true;
    bool _recomputeFlag = true;
};

} // namespace veyra
