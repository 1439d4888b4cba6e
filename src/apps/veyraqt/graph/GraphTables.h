#pragma once

#include "core/model/DataArray.h"

// The three tables that a graph is drawn from. They are copies, and so outlast a reprocessing. Columns are
// named after their series; a series that the sounding lacks has no column.
namespace veyra {

class EditorControl;
class Levels;

/// A column like "fRawPres" holds those samples of "RawPres" that carry one of the `flags`, which are
/// attribute bits of `Value`.
[[nodiscard]] DataArray rawGraphTable(const EditorControl& control, unsigned flags, bool knots);

/// "QCAlt", "QCLat" and "QCLon" are the altitudes and the positions that the options select.
[[nodiscard]] DataArray qcGraphTable(const EditorControl& control, bool knots);

/// The levels that are not excluded, in columns like "LevelsWspd". Those that end in "Std", "Sft" and "Lyr"
/// hold only the standard levels, the significant ones and the layer winds. The last are in no other column
/// but "LevelsTime" and "LevelsPres", and alone they give no rows.
[[nodiscard]] DataArray levelsGraphTable(const Levels& levels, bool knots);

} // namespace veyra
