#pragma once

#include "apps/veyraqt/views/Highlight.h"
#include "apps/veyraqt/views/VeyraView.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace veyra {

struct Profile;

/// The frame of the Raw, QC, Levels, WMO and Summary pages: the sounding's description and a row of
/// buttons above the contents, a legend and a status line below, and printing.
class DataView : public VeyraView {
    Q_OBJECT

public:
    bool print() override;
    bool printPreview() override;

protected:
    /// `title` heads the printout. `absence` takes the place of the contents while there are none.
    DataView(QString title, const QString& absence, DocumentController* doc, QPrinter* printer,
             QWidget* parent);

    void setContents(QWidget* contents);
    void setHasContents(bool present);
    /// Tells the user when there is nothing to save or print.
    [[nodiscard]] bool requireContents();

    QPushButton* addButton(const QString& name, const QString& text, const QString& toolTip,
                           const std::function<void()>& action);
    void addButtonGap();
    void setLegend(std::initializer_list<Highlight> highlights);
    void setStatus(const QString& text);

    /// Gives a document, whose font is the fixed one of the column titles, the contents to print.
    virtual void fillPrintout(QTextDocument& document) const = 0;
    [[nodiscard]] virtual QString columnTitles() const { return {}; }

    /// Asks for a text or PDF file and writes it, the first through `saveText`.
    bool saveTextOrPdf(const std::string& dirOption, const QString& ending,
                       const std::function<bool(const QString& path)>& saveText);
    /// In the format of the extension. Reports a failure.
    bool saveProfile(const SaveTarget& target, const Profile& profile, const Levels* levels);

private:
    [[nodiscard]] std::unique_ptr<QTextDocument> printout() const;

    QString _title;
    QHBoxLayout* _buttons;
    QStackedWidget* _stack;
    QLabel* _absence;
    QLabel* _legend;
    QLabel* _status;
};

} // namespace veyra
