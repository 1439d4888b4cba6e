#pragma once

#include <string>

namespace veyra::test {

/// Writes over every page of an SQLite file but the first, which holds the schema: the file still opens as a
/// database, and SQLite finds the damage when it reads the rest.
void damagePages(const std::string& path);

} // namespace veyra::test
