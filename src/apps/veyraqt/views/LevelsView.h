#pragma once

#include "apps/veyraqt/views/VeyraView.h"

namespace veyra {

class SoundingDB;

/// The Levels page: the levels of the message, which the user can exclude from it.
class LevelsView : public VeyraView {
    Q_OBJECT

public:
    LevelsView(std::string path, SoundingDB* db, DocumentController* doc, QPrinter* printer, QWidget* parent);

    /// Null for none.
    void setSoundingDB(SoundingDB* db);

signals:
    /// On leaving the page, when the user has changed an exclusion.
    void levelsChanged();
};

} // namespace veyra
