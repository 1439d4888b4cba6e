#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace veyra {

/// The bytes of a file; nothing when it cannot be opened or read, as for a directory.
[[nodiscard]] std::optional<std::string> readFile(const std::string& path);

/// Writes the whole file, or leaves what was there. A regular file, or a name that is none yet, is
/// written to a new file beside it, which is renamed over it once complete and on the disk: readers and
/// other writers see the old file or all of a new one, never a part. A symbolic link is followed, and
/// the permissions are kept. Anything else, such as a device or a pipe, is written directly.
/// False when it failed, with the reason in errno.
[[nodiscard]] bool writeFile(const std::string& path, std::string_view contents);

/// As `writeFile`, with what `write` puts into the stream, which goes to the file in blocks as it comes:
/// the contents need never be whole in memory. `write` returns false when what it made is not to be kept.
/// A write that fails throws out of `write`; what `write` throws itself, such as std::bad_alloc, leaves
/// what was there and goes on to the caller.
[[nodiscard]] bool writeFileFrom(const std::string& path, const std::function<bool(std::ostream&)>& write);

/// As `writeFile`, but refuses anything that is not a regular file.
[[nodiscard]] bool replaceFile(const std::string& path, std::string_view contents);

/// Whether writing to the one would overwrite the other, through whatever links. Neither need exist yet.
/// A device or a pipe holds nothing that could be overwritten.
[[nodiscard]] bool sameFile(const std::string& first, const std::string& second);

/// What stands at the path when it is not a regular file, such as "a named pipe" or "a directory", for
/// a message; empty for a regular file and where there is nothing. Follows symbolic links.
[[nodiscard]] std::string specialFileKind(const std::string& path);

/// The path up to and including the slash or backslash before its last component.
[[nodiscard]] std::string parentPath(std::string_view path);

/// Looks for `fileName` in the directory that the environment variable names (VEYRACONFIG when empty),
/// then in the working directory. A file that is there counts, whether or not it can be read: its reader
/// must say why it cannot be used. `path` receives the last place tried.
[[nodiscard]] bool checkVeyraFile(std::string& path, const std::string& fileName,
                                  const std::string& variable = {});

} // namespace veyra
