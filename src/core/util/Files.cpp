#include "core/util/Files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace veyra {

namespace fs = std::filesystem;

namespace {

/// Writes, waits until the bytes are on the disk, and closes.
bool writeDurably(std::FILE* file, std::string_view contents)
{
    const bool written = (contents.empty() || std::fwrite(contents.data(), contents.size(), 1, file) == 1) &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

/// Where a file of that name is, or would be created.
fs::path destination(fs::path path)
{
    constexpr int longestChain = 40;
    std::error_code error;
    for (int link = 0; link < longestChain && fs::is_symlink(path, error); ++link)
        path = path.parent_path() / fs::read_symlink(path, error);
    return fs::weakly_canonical(fs::absolute(path, error), error);
}

} // namespace

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string contents;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        contents.append(block, in.gcount());
    if (in.bad() || !in.eof())
        return std::nullopt;
    return contents;
}

bool writeFile(const std::string& path, std::string_view contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    out.close();
    return out.good();
}

bool replaceFile(const std::string& path, std::string_view contents)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::file_status old = fs::status(target, error);
    // Renaming would get round the write protection of the file itself.
    if (fs::exists(old) && (!fs::is_regular_file(old) || access(target.c_str(), W_OK) != 0))
        return false;

    const fs::path temporary = target.string() + ".tmp" + std::to_string(getpid());
    fs::remove(temporary, error);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return false;
    if (fs::exists(old))
        fs::permissions(temporary, old.permissions(), error);
    if (writeDurably(file, contents) && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    fs::remove(temporary, error);
    return false;
}

bool sameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    if (fs::exists(first, error))
        return fs::is_regular_file(first, error) && fs::equivalent(first, second, error);
    const fs::path place = destination(first);
    return !place.empty() && place == destination(second);
}

std::string parentPath(std::string_view path)
{
    constexpr std::string_view separators = "/\\";
    return std::string(path.substr(0, path.find_last_of(separators, path.find_last_not_of(separators)) + 1));
}

bool checkVeyraFile(std::string& path, const std::string& fileName, const std::string& variable)
{
    const auto opensIn = [&](const std::string& directory) {
        path = directory + "/" + fileName;
        return std::ifstream(path).is_open();
    };
    const char* directory = std::getenv(variable.empty() ? "VEYRACONFIG" : variable.c_str());
    return (directory && opensIn(directory)) || opensIn(".");
}

} // namespace veyra
