#pragma once

#include "gui/configui/VeyraAdvConfig.h"

namespace veyra {

class SoundingDB;

/// The "Synoptic Map" page: the paths of the two databases and the title of the map.
class VeyraSynopticMap : public VeyraAdvConfig {
    Q_OBJECT

public:
    /// `db`, which may be null, is what Clear empties, and what the sounding field shows when its option
    /// names no file.
    VeyraSynopticMap(QWidget* parent, VeyraConfigSet& set, SoundingDB* db);

    void updateFormFromConfig() override;

private:
    void changeGeoDBPath();
    void changeSoundingDBPath();
    void clearSoundingDB();

    SoundingDB* _db;
};

} // namespace veyra
