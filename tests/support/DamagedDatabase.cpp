#include "support/DamagedDatabase.h"

#include <fstream>
#include <stdexcept>

namespace veyra::test {

void damagePages(const std::string& path)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    constexpr std::streamoff page = 4096;
    for (std::streamoff at = page; at < size; at += page) {
        file.seekp(at);
        file << std::string(page, '\xa5');
    }
}

} // namespace veyra::test
