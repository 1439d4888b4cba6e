#include "support/TempDir.h"

#include "core/util/Files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace veyra::test {

namespace fs = std::filesystem;

TempDir::TempDir() : _path(fs::temp_directory_path() / "veyra-XXXXXX")
{
    if (!mkdtemp(_path.data()))
        throw std::runtime_error("cannot create " + _path);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string TempDir::file(std::string_view name) const
{
    return fs::path(_path) / name;
}

std::string TempDir::write(std::string_view name, std::string_view contents) const
{
    std::string target = file(name);
    fs::create_directories(parentPath(target));
    if (!writeFile(target, contents))
        throw std::runtime_error("cannot write " + target);
    return target;
}

std::string TempDir::read(std::string_view name) const
{
    const auto contents = readFile(file(name));
    if (!contents)
        throw std::runtime_error("cannot read " + file(name));
    return *contents;
}

bool TempDir::has(std::string_view name) const
{
    return fs::exists(file(name));
}

std::vector<std::string> TempDir::names() const
{
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(_path))
        result.push_back(entry.path().filename());
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace veyra::test
