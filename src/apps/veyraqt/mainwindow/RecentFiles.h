#pragma once

#include <QStringList>

// The recently opened files, the latest first. They are kept in the user's settings alone, which other
// running editors share.
namespace veyra::recentFiles {

inline constexpr int maxCount = 20;

[[nodiscard]] QStringList list();

/// Puts the path at the front, and drops the oldest beyond `maxCount`.
void add(const QString& path);
/// Moves the path to the front if it is listed.
void promote(const QString& path);
/// Drops the files that cannot be read.
void prune();

} // namespace veyra::recentFiles
