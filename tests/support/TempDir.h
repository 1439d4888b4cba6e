#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veyra::test {

/// A fresh directory that is removed with its contents. Failures throw.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return _path; }
    [[nodiscard]] std::string file(std::string_view name) const;

    /// Makes the file and the folders above it, and returns its path.
    std::string write(std::string_view name, std::string_view contents) const;
    [[nodiscard]] std::string read(std::string_view name) const;
    [[nodiscard]] bool has(std::string_view name) const;
    /// What lies directly inside, sorted.
    [[nodiscard]] std::vector<std::string> names() const;

private:
    std::string _path;
};

} // namespace veyra::test
