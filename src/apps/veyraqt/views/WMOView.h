#pragma once

#include "apps/veyraqt/views/CodeGroupModel.h"
#include "apps/veyraqt/views/DataView.h"

#include <optional>
#include <vector>

class QTableView;

namespace veyra {

class WMOsection;

/// The WMO page: the message as code groups that the user can edit. The edits last until the message is
/// coded again, which asks first.
class WMOView : public DataView {
    Q_OBJECT

public:
    WMOView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    void update() override;
    bool save() override;
    bool autoSave() override { return autoSaveWMO(); }

private:
    using Place = CodeGroupModel::Place;

    void fillPrintout(QTextDocument& document) const override;

    void refill();
    void sizeCells();
    void enableButtons();
    [[nodiscard]] const CodeGroupModel::Cell* selectedCell() const;
    /// Null when the message has lost that group since it was shown.
    [[nodiscard]] WMOsection* sectionOf(const Place& place) const;

    void changeGroup(Place place, const QString& text);
    /// `offset` is 0 for before the selected group, and 1 for after it.
    void insertGroup(int offset);
    void deleteGroup();
    void revertGroup();
    void finishEdit(const Place& toSelect);
    void sendEmail();

    CodeGroupModel* _model;
    QTableView* _grid;
    std::vector<QPushButton*> _groupButtons;
    QPushButton* _revert;
    QPushButton* _email;
    std::optional<int> _version;
};

} // namespace veyra
