#pragma once

#include "apps/veyraqt/views/DataView.h"

#include <optional>
#include <string>
#include <vector>

namespace veyra {

class DataTable;
class SoundingDB;

/// The Levels page: the levels of the message, which the user can exclude from it.
class LevelsView : public DataView {
    Q_OBJECT

public:
    /// `path` is the name of the sounding in the database.
    LevelsView(std::string path, SoundingDB* db, DocumentController* doc, QPrinter* printer, QWidget* parent);

    /// Null for none.
    void setSoundingDB(SoundingDB* db);

    void update() override;
    /// Stores the levels again when the user has changed an exclusion; the window stores them with the
    /// sounding after each processing run.
    void leavingView() override;
    /// Both write, as CSV, what the user has not excluded.
    bool save() override;
    bool autoSave() override;

signals:
    /// On leaving the page, when the user has changed an exclusion, which asked before it discarded groups
    /// of the message edited by hand.
    void levelsChanged();

private:
    enum class Scope { Level, Value };

    struct Command {
        QPushButton* button;
        Scope scope;
        bool exclude;
    };

    void fillPrintout(QTextDocument& document) const override;
    [[nodiscard]] QString columnTitles() const override;

    void addCommand(const QString& name, const QString& text, const QString& toolTip, Scope scope,
                    bool exclude);
    /// Null when there are none, or the table does not show them yet.
    [[nodiscard]] Levels* shownLevels() const;
    /// The changes that a command would make to the selection.
    [[nodiscard]] std::vector<std::function<void()>> changesFor(Scope scope, bool exclude) const;
    /// Asks before a change of the levels would discard what the operator edited in the message.
    [[nodiscard]] bool mayCodeMessageAgain();
    void refill();
    void enableCommands();
    void store();
    bool saveCsv(const QString& path);

    std::string _path;
    SoundingDB* _db;
    DataTable* _table;
    std::vector<Command> _commands;
    std::optional<int> _version;
    bool _exclusionsChanged = false;
    bool _editsGivenUp = false; ///< until the page is left
};

} // namespace veyra
