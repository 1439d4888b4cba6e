#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veyra {

/// The bytes of a file; nothing when it cannot be opened or read, as for a directory.
[[nodiscard]] std::optional<std::string> readFile(const std::string& path);

/// Creates or overwrites the file; false when opening, writing or closing failed.
[[nodiscard]] bool writeFile(const std::string& path, std::string_view contents);

/// Writes a temporary file beside `path` and renames it over it, so that a failure leaves the old file
/// intact and no reader sees half of the new one. Follows a symbolic link and keeps the permissions.
[[nodiscard]] bool replaceFile(const std::string& path, std::string_view contents);

/// Whether writing to the one would overwrite the other, through whatever links. Neither need exist yet.
/// A device or a pipe holds nothing that could be overwritten.
[[nodiscard]] bool sameFile(const std::string& first, const std::string& second);

/// The path up to and including the slash or backslash before its last component.
[[nodiscard]] std::string parentPath(std::string_view path);

/// Looks for a readable `fileName` in the directory that the environment variable names (VEYRACONFIG
/// when empty), then in the working directory. `path` receives the last place tried.
[[nodiscard]] bool checkVeyraFile(std::string& path, const std::string& fileName,
                                  const std::string& variable = {});

} // namespace veyra
